// The value that a widget shows or edits, and its text form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foyer {

// The comments name the SettingValue alternative that goes with each type.
enum class SettingValueType : uint32_t {
    None = 0,
    Uint8 = 101,  // int64_t, like the other seven number types
    Uint16 = 102,
    Uint32 = 103,
    Uint64 = 104,
    Text = 105,     // std::u16string
    Choice = 106,   // OptionIndex
    Boolean = 107,  // bool
    Date = 108,     // DateTime
    Time = 109,     // DateTime
    Int8 = 110,
    Int16 = 111,
    Int32 = 112,
    Int64 = 113,
    Password = 114,      // std::u16string
    ReadOnlyText = 115,  // std::u16string; never parsed
    ShortTime = 116,     // DateTime, shown without seconds
    ReadOutText = 117,   // std::u16string, on a titled image button
    ItemOrder = 202,     // ItemOrder
};

// The display bits of an IFR numeric's flags.
enum class NumberFormat : uint8_t { SignedDecimal = 0x00, UnsignedDecimal = 0x10, Hexadecimal = 0x20 };

struct OptionIndex {
    int index = 0;
    bool operator==(const OptionIndex&) const = default;
};

struct DateTime {
    uint16_t year = 0;
    uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

// For the level bar, which takes a plain number as a percentage.
struct Level {
    uint32_t value = 0, fullScale = 0;
    bool operator==(const Level&) const = default;
};

// The ids of a drag-reorder list's items, first to last.
using ItemOrder = std::vector<uint16_t>;

// std::monostate is "no value". A number of any width and sign travels as the bits of an int64_t.
using SettingValue =
    std::variant<std::monostate, int64_t, bool, std::u16string, OptionIndex, DateTime, Level, ItemOrder>;

inline bool HasValue(const SettingValue& value) {
    return !std::holds_alternative<std::monostate>(value);
}

constexpr bool IsSignedType(SettingValueType type) {
    return type >= SettingValueType::Int8 && type <= SettingValueType::Int64;
}

constexpr bool IsNumberType(SettingValueType type) {
    return IsSignedType(type) || (type >= SettingValueType::Uint8 && type <= SettingValueType::Uint64);
}

// The low bytes of `bits` that the type stores, sign-extended for a signed type.
int64_t ReadSettingNumber(int64_t bits, SettingValueType type);

// Decimal by the type's sign, or upper-case hexadecimal without a prefix.
std::u16string FormatSettingNumber(int64_t number, SettingValueType type, NumberFormat format);

// "23:59:59", or "23:59" for ShortTime.
std::u16string FormatSettingTime(const DateTime& time, SettingValueType type);

// Empty-handed when there is no value, or the type has no text form. A date reads "12/31/2033".
std::optional<std::u16string> FormatSettingValue(const SettingValue& value, SettingValueType type,
                                                 NumberFormat format = NumberFormat::SignedDecimal);

// Numbers and texts. A number is not cut to the type's width, so that the caller's range test sees what was typed;
// one that 64 bits cannot hold gives no value.
SettingValue ParseSettingValue(std::u16string_view text, SettingValueType type,
                               NumberFormat format = NumberFormat::SignedDecimal);

// Digits only, in either case. The empty text is 0.
std::optional<uint64_t> ParseHexadecimalText(std::u16string_view text);

// The length of the number's text, with its minus sign; 0 for the number 0.
size_t CountSettingDigits(int64_t number, NumberFormat format, SettingValueType type);

}  // namespace foyer
