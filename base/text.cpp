#include "base/text.h"

#include <algorithm>

#include "base/byte_reader.h"

namespace foyer {
namespace {

constexpr char16_t kLastAscii = 0x7F;

template <typename Char>
std::basic_string<Char> TextIn(Bytes field) {
    ByteReader in(field);
    std::basic_string<Char> text;
    while (const Char c = in.Read<Char>()) text += c;
    return text;
}

template <typename Text>
bool SameLetters(Text a, Text b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](auto x, auto y) { return ToUpper(x) == ToUpper(y); });
}

template <typename Text>
std::optional<uint64_t> ParseDigits(Text text, unsigned base) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const auto c : text) {
        const auto digit = HexDigitValue(static_cast<char32_t>(c));
        if (!digit || *digit >= base) return std::nullopt;
        if (__builtin_mul_overflow(value, base, &value) || __builtin_add_overflow(value, *digit, &value)) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::u16string Widen(std::string_view ascii) {
    const Bytes bytes = AsBytes(ascii);
    return {bytes.begin(), bytes.end()};
}

std::string Narrow(std::u16string_view text) {
    std::string ascii;
    for (const char16_t c : text) ascii += c <= kLastAscii ? static_cast<char>(c) : '?';
    return ascii;
}

std::u16string Utf16In(Bytes field) {
    return TextIn<char16_t>(field);
}

std::string AsciiIn(Bytes field) {
    return TextIn<char>(field);
}

void StoreUtf16(MutableBytes field, std::u16string_view text) {
    std::fill(field.begin(), field.end(), 0);
    const size_t capacity = field.size() / sizeof(char16_t);
    if (capacity > 0) CopyBytes(field, AsBytes(text.substr(0, capacity - 1)));
}

std::u16string ToUpper(std::u16string_view text) {
    std::u16string upper(text);
    for (char16_t& c : upper) c = ToUpper(c);
    return upper;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return SameLetters(a, b);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return SameLetters(a, b);
}

std::optional<uint64_t> ParseUnsigned(std::u16string_view text, unsigned base) {
    return ParseDigits(text, base);
}

std::optional<uint64_t> ParseUnsigned(std::string_view text, unsigned base) {
    return ParseDigits(text, base);
}

std::u16string UnsignedText(uint64_t value, unsigned base, size_t minimumDigits) {
    constexpr std::u16string_view kDigits = u"0123456789ABCDEF";
    std::u16string text;
    for (; value != 0 || text.size() < minimumDigits; value /= base) text += kDigits[value % base];
    std::reverse(text.begin(), text.end());
    return text;
}

std::u16string SignedText(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    return value < 0 ? u'-' + UnsignedText(0 - bits) : UnsignedText(bits);
}

}  // namespace foyer
