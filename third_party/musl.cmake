# The firmware's C and maths library: those of musl's functions that need no operating system.
# base/runtime supplies the rest, and tools/check-image makes sure that nothing else slips in.

set(MUSL ${SOURCES}/musl)
set(MUSL_HEADERS ${CMAKE_CURRENT_BINARY_DIR}/musl)
execute_process(COMMAND sed -f tools/mkalltypes.sed arch/x86_64/bits/alltypes.h.in include/alltypes.h.in
                WORKING_DIRECTORY ${MUSL} OUTPUT_VARIABLE types COMMAND_ERROR_IS_FATAL ANY)
file(CONFIGURE OUTPUT ${MUSL_HEADERS}/bits/alltypes.h CONTENT "${types}" @ONLY)
configure_file(${MUSL}/arch/x86_64/bits/syscall.h.in ${MUSL_HEADERS}/bits/syscall.h COPYONLY)

set(patterns
    "math/*" prng/rand "string/mem*" "string/str*" "string/stp*" string/bcmp "ctype/__ctype_b_loc" "ctype/__ctype_to*"
    ctype/isdigit ctype/isspace ctype/tolower ctype/toupper stdlib/abs stdlib/atoi stdlib/bsearch stdlib/labs
    "stdlib/qsort*" stdlib/strtol internal/intscan internal/shgetc stdio/__toread stdio/__towrite stdio/__uflow
    stdio/fwrite stdio/snprintf stdio/vfprintf stdio/vsnprintf)
list(TRANSFORM patterns REPLACE "(.+)" "${MUSL}/src/\\1.c")
file(GLOB musl_files ${patterns})
list(FILTER musl_files EXCLUDE REGEX "/(strsignal|strerror_r|[jy][01n]f?|[lt]gamma.*|erf.*)\\.c$")

enable_language(ASM)
# std::map and std::set need one file that is not a header, and it calls nothing.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.a OUTPUT_VARIABLE libstdcxx
                OUTPUT_STRIP_TRAILING_WHITESPACE)
add_custom_command(OUTPUT tree.o COMMAND ar x ${libstdcxx} tree.o VERBATIM)

add_library(musl STATIC ${musl_files} ${MUSL}/src/setjmp/x86_64/setjmp.s ${MUSL}/src/setjmp/x86_64/longjmp.s tree.o)
target_include_directories(musl PRIVATE ${MUSL}/arch/x86_64 ${MUSL}/arch/generic ${MUSL}/src/include
                           ${MUSL}/src/internal ${MUSL_HEADERS} ${MUSL}/include)
target_compile_options(musl PRIVATE -std=c99 -nostdinc -ffreestanding -fexcess-precision=standard -frounding-math
                       -fno-strict-aliasing -fno-tree-loop-distribute-patterns -D_XOPEN_SOURCE=700)
