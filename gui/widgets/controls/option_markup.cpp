#include "gui/widgets/controls/option_markup.h"

#include <algorithm>

#include "base/text.h"

namespace foyer {
namespace {

struct Field {
    size_t start, length;
};

constexpr Field kShownLength{4, 2};

constexpr std::u16string_view kColourOpening = u"[:C";
constexpr Field kTextColour{7, 8};
constexpr Field kBackground{16, 8};
constexpr size_t kColouredTextStart = 25;

constexpr size_t kTaggedOptionCount = 3;
constexpr std::u16string_view kTagOpening = u"[:";
constexpr size_t kTagModeAt = 2;
constexpr size_t kTagColourAt = 7;
constexpr size_t kTagClosingAt = 12;
constexpr size_t kLongestTagText = 128;
constexpr Colour kTagRed = 0xFFFF0037;

// Anything but a digit or an upper-case A to F counts as 0.
uint32_t HexDigitAt(std::u16string_view text, size_t at) {
    const char16_t digit = text[at];
    return digit == ToUpper(digit) ? HexDigitValue(digit).value_or(0) : 0;
}

// Of a field that runs past the text's end, only the digits that are there count.
uint32_t HexField(std::u16string_view text, Field field) {
    constexpr uint32_t kBase = 16;
    uint32_t value = 0;
    for (size_t at = field.start; at < std::min(text.size(), field.start + field.length); ++at) {
        value = value * kBase + HexDigitAt(text, at);
    }
    return value;
}

bool IsOptionTag(std::u16string_view text) {
    return text.starts_with(kTagOpening) && text.size() > kTagClosingAt && text[kTagClosingAt] == u']';
}

}  // namespace

std::optional<RowColourMarkup> ParseRowColourMarkup(std::u16string_view option) {
    if (!option.starts_with(kColourOpening)) return std::nullopt;
    const size_t length = HexField(option, kShownLength);
    const std::u16string_view text = option.size() > kColouredTextStart ? option.substr(kColouredTextStart) : u"";
    return RowColourMarkup{length, std::u16string(text.substr(0, length)), HexField(option, kTextColour),
                           HexField(option, kBackground)};
}

std::optional<ComboTag> ParseComboTag(std::span<const std::u16string> options) {
    if (options.size() != kTaggedOptionCount) return std::nullopt;
    const std::u16string& tag = options.back();
    if (!IsOptionTag(tag)) return std::nullopt;
    const size_t length = std::min<size_t>(HexField(tag, kShownLength), kLongestTagText);
    return ComboTag{tag[kTagModeAt] != u'N', tag.substr(kTagClosingAt + 1, length),
                    tag[kTagColourAt] == u'R' ? kTagRed : gfx::kWhite};
}

}  // namespace foyer
