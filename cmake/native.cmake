# The same sources as Linux programs, with every fault that the sanitizers can see made fatal.

set(SANITIZERS -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all)
target_compile_options(foyer_options INTERFACE ${SANITIZERS} -fno-omit-frame-pointer)
target_compile_definitions(foyer_options INTERFACE _GLIBCXX_ASSERTIONS)
add_compile_options(-O1 -gline-tables-only -ffunction-sections -fdata-sections)
add_link_options(${SANITIZERS} -fuse-ld=lld -Wl,--gc-sections)

# The libraries are checked for bad memory accesses only: their own arithmetic is their own affair.
set(THIRD_PARTY_OPTIONS -O2 -fsanitize=address)

if(FOYER_FUZZ_COVERAGE)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# A test counts the calls that building the form tables makes, as a measure of work that no clock disturbs.
set(counted build form_set hierarchy ifr_op merge parser references var_stores)
list(TRANSFORM counted REPLACE ".+" "${CMAKE_SOURCE_DIR}/engine/forms/\\0.cpp")
set_source_files_properties(${counted} PROPERTIES COMPILE_OPTIONS -finstrument-functions)
