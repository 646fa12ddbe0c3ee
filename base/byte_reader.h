// The one way to read bytes from outside. A read past the end gives zeros or nothing, and fails every later read,
// so a parser reads all its fields and asks Ok() once.
#pragma once

#include <string>

#include "base/bytes.h"
#include "uefi/guid.h"

namespace foyer {

class ByteReader {
public:
    explicit ByteReader(foyer::Bytes bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }  // for a parser's own checks
    size_t Offset() const { return offset_; }
    size_t Remaining() const { return ok_ ? bytes_.size() - offset_ : 0; }
    bool AtEnd() const { return Remaining() == 0; }

    foyer::Bytes Bytes(size_t count) {
        if (!ok_ || count > Remaining()) {
            ok_ = false;
            return {};
        }
        offset_ += count;
        return bytes_.subspan(offset_ - count, count);
    }
    foyer::Bytes Rest() { return Bytes(Remaining()); }
    void Skip(size_t count) { Bytes(count); }
    void Seek(size_t offset);

    template <typename T>
    T Read() {
        return LoadAt<T>(Bytes(sizeof(T))).value_or(T{});
    }

    uint8_t U8() { return Read<uint8_t>(); }
    uint16_t U16() { return Read<uint16_t>(); }
    uint32_t U24() { return static_cast<uint32_t>(Unsigned(3)); }
    uint32_t U32() { return Read<uint32_t>(); }
    uint64_t U64() { return Read<uint64_t>(); }
    uint64_t Unsigned(size_t width);  // little-endian, up to eight bytes
    uint16_t U16Be() { return __builtin_bswap16(U16()); }
    uint32_t U32Be() { return __builtin_bswap32(U32()); }
    EFI_GUID Guid() { return Read<EFI_GUID>(); }

    // Text up to its terminator, which must be there and is consumed.
    std::u16string Utf16z();
    std::string Asciiz();

private:
    foyer::Bytes bytes_;
    size_t offset_ = 0;
    bool ok_ = true;
};

}  // namespace foyer
