#include "base/small_blocks.h"

#include <bit>
#include <new>

#include "base/bytes.h"

namespace foyer {

size_t SmallBlocks::ClassOf(size_t size) {
    if (size <= kFineLimit) return size == 0 ? 0 : (size - 1) / kAlignment;
    // A size in (2^p, 2^(p+1)] falls into one of four steps of 2^(p-2).
    const size_t power = std::bit_width(size - 1) - 1;
    const size_t step = (size - 1 - (size_t{1} << power)) >> (power - kStepShift);
    return kFineClasses + (power - kFineShift) * kClassesPerDoubling + step;
}

size_t SmallBlocks::ClassSize(size_t sizeClass) {
    if (sizeClass < kFineClasses) return (sizeClass + 1) * kAlignment;
    const size_t power = kFineShift + (sizeClass - kFineClasses) / kClassesPerDoubling;
    const size_t step = (sizeClass - kFineClasses) % kClassesPerDoubling;
    return (size_t{1} << power) + (step + 1) * (size_t{1} << (power - kStepShift));
}

size_t SmallBlocks::BlockSize(size_t size) {
    return ClassSize(ClassOf(size));
}

void* SmallBlocks::Take(size_t size) {
    const size_t sizeClass = ClassOf(size);
    if (FreeBlock* block = freed_[sizeClass]) {
        freed_[sizeClass] = block->next;
        return block;
    }
    const size_t blockSize = ClassSize(sizeClass);
    if (end_ - next_ < blockSize) return nullptr;
    void* block = reinterpret_cast<void*>(next_);
    next_ += blockSize;
    return block;
}

void SmallBlocks::Give(void* block, size_t size) {
    const size_t sizeClass = ClassOf(size);
    freed_[sizeClass] = new (block) FreeBlock{freed_[sizeClass]};
}

void SmallBlocks::AddChunk(void* chunk, size_t size) {
    // What is left of the chunk before serves the sizes that still fit in it.
    for (size_t sizeClass = kClasses; sizeClass-- > 0;) {
        while (end_ - next_ >= ClassSize(sizeClass)) {
            Give(reinterpret_cast<void*>(next_), ClassSize(sizeClass));
            next_ += ClassSize(sizeClass);
        }
    }
    const auto start = reinterpret_cast<uintptr_t>(chunk);
    next_ = AlignUp(start, kAlignment);
    end_ = next_ <= start + size ? start + size : next_;
}

}  // namespace foyer
