#include "engine/console/text_layout.h"

#include <algorithm>

#include "engine/hii/font.h"
#include "uefi/console.h"
#include "uefi/hii.h"

namespace foyer {
namespace {

constexpr std::u16string_view kEscapeStart = u"\x1B[";
constexpr std::u16string_view kSpeltOutEscapeStart = u"\\x1b[";
constexpr size_t kLongestEscape = 10;  // from the ESC to the 'm'

constexpr uint8_t kFirstForegroundCode = 30;
constexpr uint8_t kFirstBackgroundCode = 40;
constexpr uint8_t kAnsiColours[] = {EFI_BLACK, EFI_RED,     EFI_GREEN, EFI_BROWN,
                                    EFI_BLUE,  EFI_MAGENTA, EFI_CYAN,  EFI_LIGHTGRAY};

uint8_t ConsoleColour(uint8_t code, uint8_t firstCode) {
    const size_t index = static_cast<uint8_t>(code - firstCode);
    return index < std::size(kAnsiColours) ? kAnsiColours[index] : EFI_BLACK;
}

std::optional<ColorEscape> ParseEscape(std::u16string_view text, std::u16string_view start) {
    if (!text.starts_with(start)) return std::nullopt;
    std::optional<uint8_t> numbers[3];
    size_t field = 0;
    size_t length = start.size();
    for (const char16_t character : text.substr(start.size(), kLongestEscape - kEscapeStart.size())) {
        ++length;
        if (character == u'm') return ColorEscape{length, numbers[0], numbers[1], numbers[2]};
        if (character >= u'0' && character <= u'9') {
            numbers[field] = static_cast<uint8_t>(numbers[field].value_or(0) * 10 + (character - u'0'));
        } else if (character != u';' || ++field == std::size(numbers)) {
            break;
        }
    }
    return std::nullopt;
}

struct Extent {
    size_t characters = 0, columns = 0;
};

// An escape is drawn as nothing, so it takes no columns: counting its characters would cut, wrap and align text short.
Extent Measure(std::u16string_view text, size_t maxColumns) {
    Extent extent;
    while (extent.characters < text.size()) {
        if (const auto escape = ParseColorEscape(text.substr(extent.characters))) {
            extent.characters += escape->length;
            continue;
        }
        const size_t columns = CharColumns(text[extent.characters]);
        if (extent.columns + columns > maxColumns) break;
        extent.columns += columns;
        ++extent.characters;
    }
    return extent;
}

// Takes the next line's worth off the front of a text without breaks.
std::u16string_view TakeWrappedLine(std::u16string_view& text, size_t columns) {
    // One character even if it is too wide, or the text would never end.
    const std::u16string_view fitting = text.substr(0, std::max<size_t>(CharsFittingColumns(text, columns), 1));
    const size_t blank = fitting.size() < text.size() ? fitting.rfind(u' ') : fitting.npos;
    text.remove_prefix(blank == fitting.npos ? fitting.size() : blank + 1);
    return fitting.substr(0, blank);
}

}  // namespace

uint8_t ColorEscape::AppliedTo(uint8_t attribute) const {
    const auto replace = [&attribute](uint8_t mask, uint8_t bits) { attribute = (attribute & ~mask) | bits; };
    if (background)
        replace(EFI_BACKGROUND_LIGHTGRAY, EFI_TEXT_ATTR(0, ConsoleColour(*background, kFirstBackgroundCode)));
    if (foreground) replace(EFI_LIGHTGRAY, ConsoleColour(*foreground, kFirstForegroundCode));
    if (brightness) replace(EFI_BRIGHT, *brightness & 1 ? EFI_BRIGHT : 0);
    return attribute;
}

std::optional<ColorEscape> ParseColorEscape(std::u16string_view text) {
    return ParseEscape(text, kEscapeStart);
}

std::optional<ColorEscape> ParseAnyColorEscape(std::u16string_view text) {
    const std::optional<ColorEscape> escape = ParseColorEscape(text);
    return escape ? escape : ParseEscape(text, kSpeltOutEscapeStart);
}

std::u16string CopyColorEscape(std::u16string_view text) {
    for (size_t at = text.size(); at-- > 0;) {
        if (const auto escape = ParseColorEscape(text.substr(at)))
            return std::u16string(text.substr(at, escape->length));
    }
    return {};
}

std::u16string StripColorEscapes(std::u16string_view text) {
    std::u16string plain;
    while (!text.empty()) {
        const auto escape = ParseAnyColorEscape(text);
        if (!escape) plain += text.front();
        text.remove_prefix(escape ? escape->length : 1);
    }
    return plain;
}

bool IsWideChar(char16_t character) {
    return GetStringDisplayWidth({&character, 1}) == 2 * kWidthUnitsPerColumn;
}

size_t CharColumns(char16_t character) {
    if (character == NARROW_CHAR || character == WIDE_CHAR) return 0;
    return IsWideChar(character) ? 2 : 1;
}

size_t TextColumns(std::u16string_view text) {
    return Measure(text, SIZE_MAX).columns;
}

size_t CharsFittingColumns(std::u16string_view text, size_t columns) {
    return Measure(text, columns).characters;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    for (;;) {
        const size_t end = text.find_first_of(u"\r\n");
        lines.push_back(text.substr(0, end));
        if (end == text.npos) return lines;
        text.remove_prefix(end);
        text.remove_prefix(text.starts_with(u"\r\n") ? 2 : 1);
    }
}

std::vector<std::u16string> WrapText(std::u16string_view text, size_t columns) {
    std::vector<std::u16string_view> paragraphs = SplitLines(text);
    if (paragraphs.back().empty()) paragraphs.pop_back();

    std::vector<std::u16string> lines;
    std::u16string carriedEscape;
    for (std::u16string_view paragraph : paragraphs) {
        do {
            std::u16string line(TakeWrappedLine(paragraph, columns));
            if (!ParseColorEscape(line)) line.insert(0, carriedEscape);
            carriedEscape = CopyColorEscape(line);
            lines.push_back(std::move(line));
        } while (!paragraph.empty());
    }
    return lines;
}

}  // namespace foyer
