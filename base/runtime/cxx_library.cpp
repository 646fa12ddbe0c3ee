// What the compiler and the header-only side of the C++ library call into.
#include <bits/functexcept.h>
#include <cstdlib>
#include <new>

#include "base/runtime/fatal.h"

using foyer::Fatal;

void* operator new(size_t size) {
    void* block = std::malloc(size);
    if (block == nullptr) std::__throw_bad_alloc();
    return block;
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, size_t) noexcept {
    std::free(block);
}

namespace std {

const nothrow_t nothrow{};

void __throw_bad_alloc() {
    Fatal(u"out of memory");
}
void __throw_bad_array_new_length() {
    __throw_bad_alloc();
}
void __throw_length_error(const char*) {
    __throw_bad_alloc();
}
void __throw_out_of_range(const char*) {
    Fatal(u"an index is out of range");
}
void __throw_out_of_range_fmt(const char* what, ...) {
    __throw_out_of_range(what);
}
void __throw_logic_error(const char*) {
    Fatal(u"a null text");
}
void __throw_bad_function_call() {
    Fatal(u"a call of an empty function");
}

}  // namespace std

extern "C" {

void __cxa_pure_virtual() {
    std::__throw_bad_function_call();
}

// An image lives until the machine boots or resets, so static destructors never run.
void* __dso_handle;
int __cxa_atexit(void (*)(void*), void*, void*) {
    return 0;
}

}  // extern "C"
