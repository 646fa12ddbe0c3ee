// Memory from the firmware's pool: what its services hand to us, and what we hand to other drivers to free.
#pragma once

#include <memory>
#include <string_view>

#include "base/bytes.h"

namespace foyer {

struct PoolDeleter {
    void operator()(const void* block) const;
};

template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// Each of these gives null when the pool is exhausted.
PoolPtr<uint8_t> AllocateZeroPool(size_t size);
PoolPtr<uint8_t> CopyToPool(Bytes bytes);
PoolPtr<char16_t> CopyTextToPool(std::u16string_view text);  // with its terminator

}  // namespace foyer
