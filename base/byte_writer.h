// Builds a stored record or a packet field by field; the counterpart of ByteReader.
#pragma once

#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "uefi/guid.h"

namespace foyer {

class ByteWriter {
public:
    ByteWriter& Bytes(foyer::Bytes bytes);
    ByteWriter& Zeros(size_t count);

    template <Record T>
    ByteWriter& Write(const T& record) {
        return Bytes(AsBytes(record));
    }

    ByteWriter& U8(uint8_t value) { return Write(value); }
    ByteWriter& U16(uint16_t value) { return Write(value); }
    ByteWriter& U32(uint32_t value) { return Write(value); }
    ByteWriter& U64(uint64_t value) { return Write(value); }
    ByteWriter& U16Be(uint16_t value) { return U16(__builtin_bswap16(value)); }
    ByteWriter& U32Be(uint32_t value) { return U32(__builtin_bswap32(value)); }
    ByteWriter& Guid(const EFI_GUID& guid) { return Write(guid); }
    ByteWriter& Utf16z(std::u16string_view text) { return Bytes(AsBytes(text)).U16(0); }
    ByteWriter& Asciiz(std::string_view text) { return Bytes(AsBytes(text)).U8(0); }

    size_t Size() const { return bytes_.size(); }
    foyer::Bytes View() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace foyer
