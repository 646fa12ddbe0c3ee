# UEFI images from the system's g++: a position-independent ELF file that relocates itself, copied into PE form.

# Interrupts arrive on our stack, so there is no red zone; and there is no thread storage to hold a stack canary.
add_compile_options(-O2 -g1 -fpie -fvisibility=hidden -mno-red-zone -fno-stack-protector -U_FORTIFY_SOURCE
                    -fcf-protection=none -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections
                    -fno-math-errno)
target_compile_options(foyer_options INTERFACE -fno-exceptions -fno-threadsafe-statics
                       # g++ 12 reports these falsely inside the standard containers; the native build checks the real thing.
                       -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict
                       -Wno-maybe-uninitialized)

# foyer_optimise_for_size(<target> EXCEPT <regex>): builds the target small, but for the sources that the regex matches.
# At every boot the firmware reads and loads the whole image, and most of the code that runs before the operating
# system starts runs once, so there a smaller image is a faster boot. Drawing and the network, whose speed shows, stay
# fast.
function(foyer_optimise_for_size target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" EXCEPT "")
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources EXCLUDE REGEX ${arg_EXCEPT})
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Os)
endfunction()

# foyer_image(<name> [DRIVER] SOURCES <file>... [LIBRARIES <library>...] [HII <package list>]): makes <name>.efi.
function(foyer_image name)
    cmake_parse_arguments(PARSE_ARGV 1 arg DRIVER HII "SOURCES;LIBRARIES")
    set(script ${CMAKE_SOURCE_DIR}/base/runtime/image.ld)
    add_executable(${name} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES SUFFIX .elf LINK_DEPENDS ${script})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} foyer_base foyer_runtime third_party musl gcc)
    target_link_options(${name} PRIVATE -nostdlib -static-pie -T${script}
                        LINKER:--gc-sections,--build-id=none,-z,noexecstack,-z,norelro,--no-warn-rwx-segments)

    if(arg_HII)
        set(resource ${CMAKE_CURRENT_BINARY_DIR}/${name}_resource.cpp)
        configure_file(${CMAKE_SOURCE_DIR}/cmake/hii_resource.cpp.in ${resource} @ONLY)
        set_source_files_properties(${resource} PROPERTIES OBJECT_DEPENDS ${arg_HII})
        target_sources(${name} PRIVATE ${resource})
    endif()

    set(format efi-app-x86_64)
    if(arg_DRIVER)
        set(format efi-bsdrv-x86_64)
    endif()
    add_custom_command(OUTPUT ${name}.efi
        COMMAND ${CMAKE_SOURCE_DIR}/tools/check-image $<TARGET_FILE:${name}>
        COMMAND objcopy --strip-all -j .rsrc -j .text -j .rodata -j .data -j .rela -j .reloc --target ${format}
                $<TARGET_FILE:${name}> ${name}.efi
        DEPENDS ${name} ${CMAKE_SOURCE_DIR}/tools/check-image VERBATIM)
    add_custom_target(${name}_efi ALL DEPENDS ${name}.efi)
endfunction()
