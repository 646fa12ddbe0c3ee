// Measuring and wrapping console text, which may hold wide glyphs and colour escapes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace foyer {

// ESC [ brightness ; foreground ; background m, with ANSI colour codes. Any number may be left out.
struct ColorEscape {
    size_t length;
    std::optional<uint8_t> brightness, foreground, background;

    uint8_t AppliedTo(uint8_t attribute) const;
};

// The escape that the text starts with.
std::optional<ColorEscape> ParseColorEscape(std::u16string_view text);

// The same, but it may also be spelt out as \x1b[...m.
std::optional<ColorEscape> ParseAnyColorEscape(std::u16string_view text);

// The text's last escape; empty when it has none.
std::u16string CopyColorEscape(std::u16string_view text);

// Also removes escapes that are spelt out as \x1b[...m.
std::u16string StripColorEscapes(std::u16string_view text);

bool IsWideChar(char16_t character);

// 2 for a wide glyph, 0 for the narrow and wide markers, else 1.
size_t CharColumns(char16_t character);

// The cells that the text takes when drawn; escapes take none.
size_t TextColumns(std::u16string_view text);

// How many leading characters fit.
size_t CharsFittingColumns(std::u16string_view text, size_t columns);

// The lines between CR, LF and CR LF. A text that ends with a break ends with an empty line.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// Breaks at blanks where it can. A colour carries over to the following lines.
std::vector<std::u16string> WrapText(std::u16string_view text, size_t columns);

}  // namespace foyer
