#include "gui/widgets/setting_value.h"

#include <algorithm>
#include <limits>

namespace foyer {
namespace {

constexpr unsigned kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr std::u16string_view kDigits = u"0123456789ABCDEF";

std::u16string Digits(uint64_t number, unsigned base, size_t minimumLength = 1) {
    std::u16string text;
    for (; number != 0 || text.size() < minimumLength; number /= base) text += kDigits[number % base];
    std::ranges::reverse(text);
    return text;
}

std::u16string TwoDigits(unsigned number) {
    return Digits(number, kDecimal, 2);
}

// Fails on a character that is no digit of the base, and on overflow.
std::optional<uint64_t> ParseDigits(std::u16string_view text, unsigned base) {
    uint64_t number = 0;
    for (char16_t character : text) {
        if (character >= u'a' && character <= u'f') character -= u'a' - u'A';
        const size_t digit = kDigits.find(character);
        if (digit >= base || __builtin_mul_overflow(number, base, &number) ||
            __builtin_add_overflow(number, digit, &number)) {
            return std::nullopt;
        }
    }
    return number;
}

// Leading blanks, an optional sign, and digits up to the first other character.
std::optional<uint64_t> ParseDecimalText(std::u16string_view text, bool isSigned) {
    while (text.starts_with(u' ') || text.starts_with(u'\t')) text.remove_prefix(1);
    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+')) text.remove_prefix(1);
    const auto magnitude = ParseDigits(text.substr(0, text.find_first_not_of(kDigits.substr(0, kDecimal))), kDecimal);
    if (!magnitude) return std::nullopt;

    constexpr uint64_t kLargestSigned = std::numeric_limits<int64_t>::max();
    if (negative)
        return *magnitude <= (isSigned ? kLargestSigned + 1 : 0) ? std::optional(0 - *magnitude) : std::nullopt;
    return isSigned && *magnitude > kLargestSigned ? std::nullopt : magnitude;
}

bool IsEditableText(SettingValueType type) {
    return type == SettingValueType::Text || type == SettingValueType::Choice || type == SettingValueType::Password;
}

}  // namespace

int64_t ReadSettingNumber(int64_t bits, SettingValueType type) {
    switch (type) {
    case SettingValueType::Uint8: return static_cast<uint8_t>(bits);
    case SettingValueType::Uint16: return static_cast<uint16_t>(bits);
    case SettingValueType::Uint32: return static_cast<uint32_t>(bits);
    case SettingValueType::Int8: return static_cast<int8_t>(bits);
    case SettingValueType::Int16: return static_cast<int16_t>(bits);
    case SettingValueType::Int32: return static_cast<int32_t>(bits);
    default: return bits;
    }
}

// An unsigned value never shows a minus sign, however large: the 64-bit one of 2^63 and more too.
std::u16string FormatSettingNumber(int64_t number, SettingValueType type, NumberFormat format) {
    number = ReadSettingNumber(number, type);
    const auto bits = static_cast<uint64_t>(number);
    switch (format) {
    case NumberFormat::Hexadecimal: return Digits(bits, kHexadecimal);
    case NumberFormat::SignedDecimal:
    case NumberFormat::UnsignedDecimal:
        return IsSignedType(type) && number < 0 ? u'-' + Digits(0 - bits, kDecimal) : Digits(bits, kDecimal);
    }
    return {};
}

std::u16string FormatSettingTime(const DateTime& time, SettingValueType type) {
    std::u16string text = TwoDigits(time.hour) + u':' + TwoDigits(time.minute);
    if (type != SettingValueType::ShortTime) text += u':' + TwoDigits(time.second);
    return text;
}

std::optional<std::u16string> FormatSettingValue(const SettingValue& value, SettingValueType type,
                                                 NumberFormat format) {
    if (const auto* number = std::get_if<int64_t>(&value); number && IsNumberType(type)) {
        return FormatSettingNumber(*number, type, format);
    }
    if (const auto* text = std::get_if<std::u16string>(&value)) {
        if (IsEditableText(type) || type == SettingValueType::ReadOnlyText || type == SettingValueType::ReadOutText) {
            return *text;
        }
    }
    if (const auto* flag = std::get_if<bool>(&value); flag && type == SettingValueType::Boolean) {
        return *flag ? u"1" : u"0";
    }
    if (const auto* time = std::get_if<DateTime>(&value)) {
        constexpr size_t kYearDigits = 4;
        if (type == SettingValueType::Date) {
            return TwoDigits(time->month) + u'/' + TwoDigits(time->day) + u'/' +
                   Digits(time->year, kDecimal, kYearDigits);
        }
        if (type == SettingValueType::Time || type == SettingValueType::ShortTime)
            return FormatSettingTime(*time, type);
    }
    return std::nullopt;
}

SettingValue ParseSettingValue(std::u16string_view text, SettingValueType type, NumberFormat format) {
    if (IsEditableText(type)) return std::u16string(text);
    if (!IsNumberType(type)) return {};
    const bool decimal = format == NumberFormat::SignedDecimal || format == NumberFormat::UnsignedDecimal;
    const auto bits = decimal ? ParseDecimalText(text, IsSignedType(type)) : ParseHexadecimalText(text);
    if (!bits) return {};
    return static_cast<int64_t>(*bits);
}

std::optional<uint64_t> ParseHexadecimalText(std::u16string_view text) {
    return ParseDigits(text, kHexadecimal);
}

size_t CountSettingDigits(int64_t number, NumberFormat format, SettingValueType type) {
    return ReadSettingNumber(number, type) == 0 ? 0 : FormatSettingNumber(number, type, format).size();
}

}  // namespace foyer
