#include "base/pool.h"

#include "base/firmware.h"

namespace foyer {

void PoolDeleter::operator()(const void* block) const {
    BootServices().FreePool(const_cast<void*>(block));
}

PoolPtr<uint8_t> AllocateZeroPool(size_t size) {
    void* block = nullptr;
    if (EFI_ERROR(BootServices().AllocatePool(EfiBootServicesData, size, &block))) return nullptr;
    std::memset(block, 0, size);
    return PoolPtr<uint8_t>(static_cast<uint8_t*>(block));
}

PoolPtr<uint8_t> CopyToPool(Bytes bytes) {
    auto block = AllocateZeroPool(bytes.size());
    if (block) CopyBytes({block.get(), bytes.size()}, bytes);
    return block;
}

PoolPtr<char16_t> CopyTextToPool(std::u16string_view text) {
    const Bytes bytes = AsBytes(text);
    auto block = AllocateZeroPool(bytes.size() + sizeof(char16_t));
    if (block) CopyBytes({block.get(), bytes.size()}, bytes);
    return PoolPtr<char16_t>(reinterpret_cast<char16_t*>(block.release()));
}

}  // namespace foyer
