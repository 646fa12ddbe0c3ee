// Small blocks cut from large chunks, with a list of freed blocks for each size. The C++ code makes thousands of
// small allocations for one page; each of them a call into the firmware's pool costs more than the work it serves.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace foyer {

class SmallBlocks {
public:
    static constexpr size_t kAlignment = 16;
    static constexpr size_t kLargest = 4096;
    static constexpr size_t kChunkSize = 64 * 1024;

    static constexpr bool Fits(size_t size) { return size <= kLargest; }
    // The size of the block that serves a request of `size`, which fits.
    static size_t BlockSize(size_t size);

    // A block of at least `size` bytes, aligned to kAlignment, or null when neither a freed block nor the chunk has
    // room: the caller then adds a chunk.
    void* Take(size_t size);
    // Returns a block that Take gave for the same size.
    void Give(void* block, size_t size);
    // Blocks are cut from it from now on; it is never handed back.
    void AddChunk(void* chunk, size_t size);

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // Sixteen bytes apart up to 128, then four sizes to each doubling.
    static constexpr size_t kFineLimit = 128;
    static constexpr size_t kFineClasses = kFineLimit / kAlignment;
    static constexpr size_t kClassesPerDoubling = 4;  // both powers of two, as the class arithmetic assumes
    static constexpr size_t kFineShift = std::countr_zero(kFineLimit);
    static constexpr size_t kStepShift = std::countr_zero(kClassesPerDoubling);
    static constexpr size_t kClasses =
        kFineClasses + kClassesPerDoubling * (std::countr_zero(kLargest) - std::countr_zero(kFineLimit));

    static size_t ClassOf(size_t size);
    static size_t ClassSize(size_t sizeClass);

    std::array<FreeBlock*, kClasses> freed_{};
    uintptr_t next_ = 0;
    uintptr_t end_ = 0;
};

}  // namespace foyer
