// The C heap, on the firmware's pool. Small blocks come from chunks of the pool, so that most allocations stay out
// of the firmware.
#include <cstdlib>
#include <cstring>

#include "base/bytes.h"
#include "base/firmware.h"
#include "base/small_blocks.h"

namespace {

// Stands before each block. The pool aligns to 8 bytes and does not tell sizes; malloc promises 16 and realloc needs
// one. A small block's header holds its size class's mark instead of a pool address, which is never odd.
struct BlockHeader {
    uintptr_t pool;
    size_t size;
};
constexpr uintptr_t kSmallBlock = 1;
constexpr size_t kAlignment = foyer::SmallBlocks::kAlignment;
constexpr size_t kPoolAlignment = 8;
constexpr size_t kOverhead = sizeof(BlockHeader) + kAlignment - kPoolAlignment;
static_assert(sizeof(BlockHeader) % kAlignment == 0);

foyer::SmallBlocks smallBlocks;

BlockHeader& HeaderOf(void* block) {
    return *reinterpret_cast<BlockHeader*>(reinterpret_cast<uintptr_t>(block) - sizeof(BlockHeader));
}

// Events may allocate too: the lists change with the timer's interrupt held off. The pool itself is only called at
// the caller's own level.
template <typename Call>
auto WithoutEvents(Call call) {
    const EFI_TPL level = foyer::BootServices().RaiseTPL(TPL_HIGH_LEVEL);
    auto result = call();
    foyer::BootServices().RestoreTPL(level);
    return result;
}

void* AllocatePool(size_t size) {
    void* pool = nullptr;
    return EFI_ERROR(foyer::BootServices().AllocatePool(EfiBootServicesData, size, &pool)) ? nullptr : pool;
}

void* TakeSmall(size_t size) {
    const size_t slot = sizeof(BlockHeader) + size;
    void* taken = WithoutEvents([slot] { return smallBlocks.Take(slot); });
    while (!taken) {
        void* chunk = AllocatePool(foyer::SmallBlocks::kChunkSize);
        if (!chunk) return nullptr;
        taken = WithoutEvents([slot, chunk] {
            smallBlocks.AddChunk(chunk, foyer::SmallBlocks::kChunkSize);
            return smallBlocks.Take(slot);
        });
    }
    auto* header = static_cast<BlockHeader*>(taken);
    *header = {kSmallBlock, size};
    return header + 1;
}

void* Allocate(size_t size) {
    if (size > SIZE_MAX / 2) return nullptr;
    if (foyer::SmallBlocks::Fits(sizeof(BlockHeader) + size)) return TakeSmall(size);
    void* pool = AllocatePool(size + kOverhead);
    if (!pool) return nullptr;
    void* block =
        reinterpret_cast<void*>(foyer::AlignUp(reinterpret_cast<uintptr_t>(pool) + sizeof(BlockHeader), kAlignment));
    HeaderOf(block) = {reinterpret_cast<uintptr_t>(pool), size};
    return block;
}

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
    return Allocate(size);
}

void free(void* block) noexcept {
    if (block == nullptr) return;
    const BlockHeader header = HeaderOf(block);
    if (header.pool != kSmallBlock) {
        foyer::BootServices().FreePool(reinterpret_cast<void*>(header.pool));
        return;
    }
    WithoutEvents([&] {
        smallBlocks.Give(&HeaderOf(block), sizeof(BlockHeader) + header.size);
        return true;
    });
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
