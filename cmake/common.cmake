# What the firmware and the native build share.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(GENERATED ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED})

# Paths are hashed relative to the tree, so that all checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

# Debian's own Python, because another one on the search path would not see Debian's packages.
set(PYTHON env PYTHONPATH=${CMAKE_SOURCE_DIR}/tools /usr/bin/python3 -B)
set(BUILDERS ${CMAKE_SOURCE_DIR}/tools/builders)

# The options of all code that is ours.
add_library(foyer_options INTERFACE)
target_include_directories(foyer_options INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/include ${CMAKE_BINARY_DIR})
target_compile_options(foyer_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers -fno-rtti)

# Stands for every generated header; our code is compiled after it.
add_custom_target(generated_headers)
add_dependencies(foyer_options generated_headers)

# foyer_sources(<variable> <folder>... [EXCLUDE <regex>]): every C++ source below the folders.
function(foyer_sources variable)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" EXCLUDE "")
    list(TRANSFORM arg_UNPARSED_ARGUMENTS APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_UNPARSED_ARGUMENTS})
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# foyer_library(<name> <folder>... [EXCLUDE <regex>]): code that must also run as firmware.
function(foyer_library name)
    foyer_sources(sources ${ARGN})
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC foyer_options)
    target_compile_options(${name} PRIVATE -fno-exceptions)
endfunction()

# foyer_build(<builder> OUTPUT <file>... ARGUMENTS <argument>... DEPENDS <file>...): runs one of tools/builders.
function(foyer_build builder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "OUTPUT;ARGUMENTS;DEPENDS")
    file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${BUILDERS}/*.py)
    add_custom_command(OUTPUT ${arg_OUTPUT} COMMAND ${PYTHON} -m builders.${builder} ${arg_ARGUMENTS}
                       DEPENDS ${scripts} ${arg_DEPENDS} VERBATIM)
    # One target owns each rule; otherwise every user of an output would run it for itself.
    list(GET arg_OUTPUT 0 first)
    cmake_path(GET first FILENAME name)
    add_custom_target(make_${name} DEPENDS ${arg_OUTPUT})
    if(arg_OUTPUT MATCHES "\\.h(;|$)")
        add_dependencies(generated_headers make_${name})
    endif()
endfunction()

# foyer_embed(<target> <namespace>::<Function> <file>): defines `Bytes Function()`, which gives the file's contents.
function(foyer_embed target qualified FILE)
    string(REGEX MATCH "(.*)::(.*)" _ ${qualified})
    set(NAMESPACE ${CMAKE_MATCH_1})
    set(FUNCTION ${CMAKE_MATCH_2})
    set(source ${GENERATED}/embedded/${FUNCTION}.cpp)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/embedded.cpp.in ${source} @ONLY)
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${FILE})
    target_sources(${target} PRIVATE ${source})
endfunction()

# foyer_volume_file(<GUID> <file>): stores the file as the raw section of a file in the driver's volume.
function(foyer_volume_file guid file)
    set_property(GLOBAL APPEND PROPERTY VOLUME_ARGUMENTS --file=${guid}=${file})
    set_property(GLOBAL APPEND PROPERTY VOLUME_INPUTS ${file})
endfunction()

# foyer_volume_list(<list>): the same for each "--file=GUID=path" line of a list that a builder rewrites with its files.
function(foyer_volume_list list)
    set_property(GLOBAL APPEND PROPERTY VOLUME_ARGUMENTS @${list})
    set_property(GLOBAL APPEND PROPERTY VOLUME_INPUTS ${list})
endfunction()

# foyer_volume_section(<file>): a free-form section of the driver's own file; it begins with its GUID.
function(foyer_volume_section file)
    set_property(GLOBAL APPEND PROPERTY VOLUME_ARGUMENTS --section=${file})
    set_property(GLOBAL APPEND PROPERTY VOLUME_INPUTS ${file})
endfunction()

# foyer_volume(<name> [IMAGE <file>]): makes <name>.fv of the image and all of the above.
function(foyer_volume name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" IMAGE "")
    get_property(arguments GLOBAL PROPERTY VOLUME_ARGUMENTS)
    get_property(inputs GLOBAL PROPERTY VOLUME_INPUTS)
    if(arg_IMAGE)
        list(APPEND arguments --image=${arg_IMAGE})
        list(APPEND inputs ${name}_efi ${CMAKE_CURRENT_BINARY_DIR}/${arg_IMAGE})
    endif()
    add_custom_command(OUTPUT ${name}.fv COMMAND ${PYTHON} -m builders.volume ${name}.fv ${arguments}
                       DEPENDS ${BUILDERS}/volume.py ${inputs} VERBATIM)
    add_custom_target(${name}_volume ALL DEPENDS ${name}.fv)
endfunction()
