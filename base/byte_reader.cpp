#include "base/byte_reader.h"

namespace foyer {
namespace {

template <typename Char>
std::basic_string<Char> ReadTerminated(ByteReader& in) {
    std::basic_string<Char> text;
    while (const Char c = in.Read<Char>()) text += c;
    if (!in.Ok()) text.clear();
    return text;
}

}  // namespace

void ByteReader::Seek(size_t offset) {
    if (offset > bytes_.size()) ok_ = false;
    if (ok_) offset_ = offset;
}

uint64_t ByteReader::Unsigned(size_t width) {
    uint64_t value = 0;
    if (width > sizeof value) ok_ = false;
    CopyBytes(AsMutableBytes(value), Bytes(width));
    return value;
}

std::u16string ByteReader::Utf16z() {
    return ReadTerminated<char16_t>(*this);
}

std::string ByteReader::Asciiz() {
    return ReadTerminated<char>(*this);
}

}  // namespace foyer
