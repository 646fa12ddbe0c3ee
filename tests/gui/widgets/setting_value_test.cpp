/*
 * Checks how setting values turn into text and back, and how style properties are scaled and
 * merged. Values are held as signed 64-bit numbers, so the type and format passed along decide how
 * the bits are read. A failed conversion gives an empty result and not a default number.
 */
#include "gui/widgets/setting_value.h"

#include <gtest/gtest.h>
#include <limits>

#include "gui/widgets/design_scale.h"
#include "gui/widgets/style_words.h"

namespace foyer::test {
namespace {

using Type = SettingValueType;
using enum NumberFormat;

constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();

TEST(SettingValue, FormatsByType) {
    const DateTime moment{2024, 7, 3, 9, 5, 1};
    const struct {
        SettingValue value;
        Type type;
        NumberFormat format;
        std::optional<std::u16string> text;
    } cases[] = {
        {0, Type::Uint8, SignedDecimal, u"0"},
        {0xFB, Type::Int8, SignedDecimal, u"-5"},
        {0x1FF, Type::Uint8, Hexadecimal, u"FF"},
        {-1, Type::Uint64, UnsignedDecimal, u"18446744073709551615"},
        {kLowest, Type::Int64, SignedDecimal, u"-9223372036854775808"},
        {true, Type::Boolean, SignedDecimal, u"1"},
        {moment, Type::Date, SignedDecimal, u"07/03/2024"},
        {moment, Type::Time, SignedDecimal, u"09:05:01"},
        {moment, Type::ShortTime, SignedDecimal, u"09:05"},
        {u"Auto", Type::Text, SignedDecimal, u"Auto"},
        {u"Auto", Type::None, SignedDecimal, std::nullopt},
        {{}, Type::Text, SignedDecimal, std::nullopt},
    };
    // The type picks the bits that count: 0xFB as Int8 is 251 - 256 = -5, and 0x1FF as Uint8 keeps
    // its low byte, FF. A type that doesn't fit the value, or an empty value, gives no text.
    for (const auto& c : cases) EXPECT_EQ(FormatSettingValue(c.value, c.type, c.format), c.text) << &c - cases;

    // The minus sign is counted, so -12 takes 3. Zero counts as 0 digits although it is formatted
    // as "0".
    EXPECT_EQ(CountSettingDigits(-12, SignedDecimal, Type::Int8), 3u);
    EXPECT_EQ(CountSettingDigits(0, SignedDecimal, Type::Int8), 0u);
}

TEST(SettingValue, ParsesAllOf64BitsAndNoMore) {
    const struct {
        const char16_t* text;
        Type type;
        NumberFormat format;
        SettingValue value;
    } cases[] = {
        {u"fEdcba9876543211", Type::Uint64, Hexadecimal, static_cast<int64_t>(0xFEDCBA9876543211)},
        {u"", Type::Uint8, Hexadecimal, 0},
        {u"1g", Type::Uint8, Hexadecimal, {}},
        {u"10000000000000000", Type::Uint64, Hexadecimal, {}},
        {u"  -12 V", Type::Int8, SignedDecimal, -12},
        {u"300", Type::Uint8, UnsignedDecimal, 300},
        {u"18446744073709551615", Type::Uint64, UnsignedDecimal, -1},
        {u"18446744073709551616", Type::Uint64, UnsignedDecimal, {}},
        {u"-9223372036854775808", Type::Int64, SignedDecimal, kLowest},
        {u"9223372036854775808", Type::Int64, SignedDecimal, {}},
        {u"-1", Type::Uint64, UnsignedDecimal, {}},
    };
    // Decimal text may have blanks before the number and other text after it, while a stray letter
    // spoils a hexadecimal one. The limit is 64 bits and not the type's own range: 300 passes for
    // Uint8, but one more than the largest 64-bit number gives an empty value.
    for (const auto& c : cases) EXPECT_TRUE(ParseSettingValue(c.text, c.type, c.format) == c.value) << &c - cases;
}

TEST(Style, ScalesLengthsAndLetsLaterEntriesWin) {
    using namespace style;
    static constexpr Style kShared = {Bounds(1, 64, 200, 30), FontSize(10), Spacing(8), TextColour(0xFF102030)};
    SetDesignScale(1920, 1080);

    // X(100) follows the shared style and so replaces its 1. Widths grow by 1.875 and heights by
    // 1.40625: 187.5 is cut to 187, and 64 becomes 90. The font follows the height, 14.06 cut to
    // 14.
    const PropertyList list = BuildPropertyList({Like(kShared), X(100)});
    EXPECT_EQ(list.Get<int>(PropertyId::X), 187);
    EXPECT_EQ(list.Get<int>(PropertyId::Y), 90);
    EXPECT_EQ(list.Get<int>(PropertyId::Width), 375);
    EXPECT_EQ(list.Get<int>(PropertyId::FontSize), 14);
    EXPECT_EQ(list.Get<int>(PropertyId::Spacing), 8);  // the container scales it
    EXPECT_EQ(list.Get<uint32_t>(PropertyId::TextColour), 0xFF102030);
}

}  // namespace
}  // namespace foyer::test
