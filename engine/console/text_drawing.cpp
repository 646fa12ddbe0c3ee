#include "engine/console/text_drawing.h"

#include <algorithm>

#include "engine/console/text_layout.h"
#include "uefi/console.h"

namespace foyer {
namespace {

constexpr size_t kShadowColumns = 2;
constexpr size_t kShadowRows = 1;
constexpr uint8_t kShadowAttribute = EFI_BACKGROUND_BLACK;

void PutCell(size_t column, size_t row, char16_t character, uint8_t attribute = kKeepAttribute) {
    if (column >= ConsoleSize().columns || row >= ConsoleSize().rows) return;
    TextCell& cell = LiveScreen()[row][column];
    cell.character = character;
    if (attribute != kKeepAttribute) cell.attribute = attribute;
}

// Drawing that begins on the right half of a wide character takes the whole of it, or the flush would send the wide
// character again over the first cell drawn.
void BlankWideCharacterLeftOf(size_t column, size_t row) {
    if (column == 0 || column >= ConsoleSize().columns || row >= ConsoleSize().rows) return;
    TextCell& left = LiveScreen()[row][column - 1];
    if (IsWideChar(left.character)) left.character = u' ';
}

}  // namespace

void WriteTextAt(size_t column, size_t row, std::u16string_view text, uint8_t attribute) {
    // The console scrolls when its last cell is written, so text keeps off the last row.
    if (row + 1 >= ConsoleSize().rows) return;
    if (!text.empty()) BlankWideCharacterLeftOf(column, row);
    // Each cell takes its attribute as it is drawn, so none beyond the text's own is coloured.
    uint8_t current = attribute;
    while (!text.empty()) {
        if (const auto escape = ParseColorEscape(text)) {
            current = escape->AppliedTo(attribute);
            text.remove_prefix(escape->length);
            continue;
        }
        const size_t width = CharColumns(text.front());
        if (column + width > ConsoleSize().columns) return;
        for (size_t half = 0; half < width; ++half) PutCell(column++, row, half == 0 ? text.front() : u' ', current);
        text.remove_prefix(1);
    }
}

void WriteAlignedText(size_t left, size_t right, size_t row, TextAlignment alignment, std::u16string_view text,
                      uint8_t attribute) {
    const size_t space = right > left ? right - left : 0;
    size_t column = left;
    if (alignment == TextAlignment::Centre) {
        text = text.substr(0, CharsFittingColumns(text, space));
        column += (space - TextColumns(text)) / 2;
    } else if (alignment == TextAlignment::Right) {
        column = right - std::min(right, TextColumns(text));
    }
    WriteTextAt(column, row, text, attribute);
}

void PutShadowChar(size_t column, size_t row, char16_t character) {
    PutCell(column, row, character, kBrightText);
}

void DrawWrappedText(TextRect area, std::u16string_view text, uint8_t attribute) {
    const std::vector<std::u16string> lines = WrapText(text, area.width);
    for (size_t i = 0; i < std::min(lines.size(), area.height); ++i) {
        WriteTextAt(area.left, area.top + i, lines[i], attribute);
    }
}

void DrawBoxFrame(TextRect box) {
    if (box.width == 0 || box.height == 0) return;
    const size_t right = box.left + box.width - 1;
    const size_t bottom = box.top + box.height - 1;
    for (size_t column = box.left; column < std::min(right, ConsoleSize().columns); ++column) {
        PutCell(column, box.top, BOXDRAW_HORIZONTAL);
        PutCell(column, bottom, BOXDRAW_HORIZONTAL);
    }
    for (size_t row = box.top; row < std::min(bottom, ConsoleSize().rows); ++row) {
        PutCell(box.left, row, BOXDRAW_VERTICAL);
        PutCell(right, row, BOXDRAW_VERTICAL);
    }
    PutCell(box.left, box.top, BOXDRAW_DOWN_RIGHT);
    PutCell(right, box.top, BOXDRAW_DOWN_LEFT);
    PutCell(box.left, bottom, BOXDRAW_UP_RIGHT);
    PutCell(right, bottom, BOXDRAW_UP_LEFT);
}

void FillTextRect(TextRect area, uint8_t attribute) {
    const size_t right = std::min(area.left + area.width, ConsoleSize().columns - 1);
    const size_t bottom = std::min(area.top + area.height, ConsoleSize().rows - 1);
    if (area.left >= right) return;
    for (size_t row = area.top; row < bottom; ++row) {
        BlankWideCharacterLeftOf(area.left, row);
        std::fill_n(&LiveScreen()[row][area.left], right - area.left, TextCell{u' ', attribute});
    }
}

void DrawTextBox(TextRect box, uint8_t attribute, BoxTrim trim) {
    if (trim.shadow) {
        FillTextRect({box.left + kShadowColumns, box.top + kShadowRows, box.width, box.height}, kShadowAttribute);
    }
    FillTextRect(box, attribute);
    if (trim.frame) DrawBoxFrame(box);
}

}  // namespace foyer
