// The C heap, on the firmware's pool.
#include <cstdlib>
#include <cstring>

#include "base/bytes.h"
#include "base/firmware.h"

namespace {

// Stands before each block. The pool aligns to 8 bytes and does not tell sizes; malloc promises 16 and realloc needs
// one.
struct BlockHeader {
    void* pool;
    size_t size;
};
constexpr size_t kAlignment = 16;
constexpr size_t kPoolAlignment = 8;
constexpr size_t kOverhead = sizeof(BlockHeader) + kAlignment - kPoolAlignment;

BlockHeader& HeaderOf(void* block) {
    return *reinterpret_cast<BlockHeader*>(reinterpret_cast<uintptr_t>(block) - sizeof(BlockHeader));
}

void* Allocate(size_t size) {
    void* pool = nullptr;
    if (size > SIZE_MAX / 2 ||
        EFI_ERROR(foyer::BootServices().AllocatePool(EfiBootServicesData, size + kOverhead, &pool))) {
        return nullptr;
    }
    void* block =
        reinterpret_cast<void*>(foyer::AlignUp(reinterpret_cast<uintptr_t>(pool) + sizeof(BlockHeader), kAlignment));
    HeaderOf(block) = {pool, size};
    return block;
}

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
    return Allocate(size);
}

void free(void* block) noexcept {
    if (block != nullptr) foyer::BootServices().FreePool(HeaderOf(block).pool);
}

void* calloc(size_t count, size_t size) noexcept {
    size_t total = 0;
    void* block = __builtin_mul_overflow(count, size, &total) ? nullptr : Allocate(total);
    return block != nullptr ? std::memset(block, 0, total) : nullptr;
}

void* realloc(void* block, size_t size) noexcept {
    if (block == nullptr) return Allocate(size);
    if (size <= HeaderOf(block).size) return block;
    void* grown = Allocate(size);
    if (grown == nullptr) return nullptr;
    std::memcpy(grown, block, HeaderOf(block).size);
    free(block);
    return grown;
}

}  // extern "C"
