// Owned bytes whose size comes from outside, so that running out of memory is an error and not the end.
#pragma once

#include <cstdlib>
#include <utility>

#include "base/bytes.h"
#include "base/result.h"

namespace foyer {

class Buffer {
public:
    // `size` zero bytes, or EFI_OUT_OF_RESOURCES.
    static Result<Buffer> Allocate(size_t size);
    static Result<Buffer> CopyOf(Bytes bytes);

    Buffer() = default;
    Buffer(Buffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    Buffer& operator=(Buffer other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~Buffer() { std::free(data_); }

    // Keeps the contents and fills new bytes with zeros. A failure changes nothing.
    [[nodiscard]] EFI_STATUS Resize(size_t size);

    // Named as a container's, so that a Buffer converts to Bytes and MutableBytes.
    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t* begin() { return data_; }
    uint8_t* end() { return data_ + size_; }
    const uint8_t* begin() const { return data_; }
    const uint8_t* end() const { return data_ + size_; }
    uint8_t& operator[](size_t index) { return data_[index]; }
    const uint8_t& operator[](size_t index) const { return data_[index]; }

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// Runs the firmware's ask-twice convention: `fill(data, &size)` answers EFI_BUFFER_TOO_SMALL with the size it needs.
template <typename Fill>
Result<Buffer> QueryBuffer(Fill fill) {
    Buffer buffer;
    size_t size = 0;
    EFI_STATUS status = fill(buffer.data(), &size);
    if (status == EFI_BUFFER_TOO_SMALL) {
        RETURN_IF_ERROR(buffer.Resize(size));
        status = fill(buffer.data(), &size);
    }
    RETURN_IF_ERROR(status);
    if (size < buffer.size()) RETURN_IF_ERROR(buffer.Resize(size));
    return buffer;
}

}  // namespace foyer
