// Passwords and keys, held so that no copy is left behind in freed memory.
#pragma once

#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace foyer {

// Zeroes bytes in a way that the optimiser may not drop.
void Wipe(MutableBytes bytes);

template <typename T>
struct WipingAllocator {
    using value_type = T;

    WipingAllocator() = default;
    template <typename U>
    WipingAllocator(const WipingAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(::operator new(count * sizeof(T))); }
    void deallocate(T* block, size_t count) {
        Wipe({reinterpret_cast<uint8_t*>(block), count * sizeof(T)});
        ::operator delete(block);
    }
    friend bool operator==(const WipingAllocator&, const WipingAllocator&) = default;
};

// Vectors and not strings, because a short string lives inside its object, where the allocator never sees it.
using SecretBytes = std::vector<uint8_t, WipingAllocator<uint8_t>>;
using SecretText = std::vector<char16_t, WipingAllocator<char16_t>>;

inline std::u16string_view AsText(const SecretText& secret) {
    return {secret.data(), secret.size()};
}

inline SecretText MakeSecret(std::u16string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace foyer
