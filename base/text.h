// Text is UTF-16 towards the firmware and ASCII on the wire. Case means the ASCII letters' only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace foyer {

std::u16string Widen(std::string_view ascii);
std::string Narrow(std::u16string_view text);  // a character outside ASCII becomes '?'

// The text in a fixed-size field: up to its terminator, or all of it when it has none.
std::u16string Utf16In(Bytes field);
std::string AsciiIn(Bytes field);

// Stores as much of the text as fits before a terminator, and zeroes the rest of the field.
void StoreUtf16(MutableBytes field, std::u16string_view text);

// A terminated string from another driver, who may pass null.
inline std::u16string_view TextOrEmpty(const char16_t* text) {
    return text != nullptr ? text : u"";
}

template <typename Char>
constexpr Char ToUpper(Char c) requires std::is_integral_v<Char> {
    return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}
std::u16string ToUpper(std::u16string_view text);
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

constexpr bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

constexpr std::optional<uint8_t> HexDigitValue(char32_t c) {
    if (IsDigit(c)) return c - '0';
    if (ToUpper(c) >= 'A' && ToUpper(c) <= 'F') return ToUpper(c) - 'A' + 10;
    return std::nullopt;
}

// The whole text as a number in base 10 or 16; nothing when it is empty, holds another character or overflows.
// Stopping at a stray character, or letting a long number wrap, would turn a typing slip into another value.
std::optional<uint64_t> ParseUnsigned(std::u16string_view text, unsigned base = 10);
std::optional<uint64_t> ParseUnsigned(std::string_view text, unsigned base = 10);

// Upper-case digits, with zeros in front up to `minimumDigits`.
std::u16string UnsignedText(uint64_t value, unsigned base = 10, size_t minimumDigits = 1);
std::u16string SignedText(int64_t value);

}  // namespace foyer
