#include "base/buffer.h"

namespace foyer {

Result<Buffer> Buffer::Allocate(size_t size) {
    Buffer buffer;
    RETURN_IF_ERROR(buffer.Resize(size));
    return buffer;
}

Result<Buffer> Buffer::CopyOf(Bytes bytes) {
    auto buffer = Allocate(bytes.size());
    if (buffer) CopyBytes(*buffer, bytes);
    return buffer;
}

EFI_STATUS Buffer::Resize(size_t size) {
    if (size > size_) {
        auto* grown = static_cast<uint8_t*>(std::realloc(data_, size));
        if (grown == nullptr) return EFI_OUT_OF_RESOURCES;
        std::memset(grown + size_, 0, size - size_);
        data_ = grown;
    }
    size_ = size;
    return EFI_SUCCESS;
}

}  // namespace foyer
