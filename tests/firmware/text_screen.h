// The text console as a grid of cells. It offers 80x25 (the first), 80x50, 100x31 and 128x40.
#pragma once

#include <optional>
#include <string>

namespace foyer::test {

struct TextCell {
    char16_t character;  // 0 in the right half of a wide one
    uint8_t attribute;
};

struct TextPosition {
    size_t column, row;
    bool operator==(const TextPosition&) const = default;
};

TextCell ScreenCell(size_t column, size_t row);
std::u16string ScreenRow(size_t row);  // without the spaces at its end

// Within one row.
std::optional<TextPosition> FindOnScreen(std::u16string_view text);
bool ScreenShows(std::u16string_view text);

// The whole screen in ASCII, to print with a failed expectation.
std::string ScreenDump();

}  // namespace foyer::test
