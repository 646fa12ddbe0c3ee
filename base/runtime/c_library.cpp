// What the C library would ask of an operating system. There is one thread, no environment and no standard stream.
#include <cstddef>

#include "base/runtime/fatal.h"

extern "C" {

int* __errno_location() {
    static int error;
    return &error;
}
int* ___errno_location() {  // musl's name for it among its own files
    return __errno_location();
}

char* getenv(const char*) {
    return nullptr;
}

[[noreturn]] void abort() {
    foyer::Fatal(u"a library gave up");
}

// The libraries' diagnostics go nowhere.
void* stderr;
int printf(const char*, ...) {
    return 0;
}
int fprintf(void*, const char*, ...) {
    return 0;
}

// Reached by snprintf for locking, "%m" and "%ls", none of which happens here.
int __lockfile(void*) {
    return 0;
}
void __unlockfile(void*) {}
void __stdio_exit_needed() {}
const char* strerror(int) {
    return "";
}
int wctomb(char*, wchar_t) {
    return -1;
}

}  // extern "C"
