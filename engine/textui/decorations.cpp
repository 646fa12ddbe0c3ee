#include "engine/textui/decorations.h"

#include <algorithm>

#include "engine/console/text_layout.h"
#include "engine/textui/ui_object.h"
#include "uefi/console.h"

namespace foyer {

std::u16string CutToColumns(std::u16string_view text, size_t columns) {
    return std::u16string(text.substr(0, CharsFittingColumns(text, columns)));
}

std::u16string Ellipsize(std::u16string_view text, size_t columns) {
    constexpr std::u16string_view kEllipsis = u"...";
    if (TextColumns(text) <= columns) return std::u16string(text);
    return CutToColumns(text, Less(columns, kEllipsis.size())).append(kEllipsis.substr(0, columns));
}

size_t WidestLine(std::u16string_view text) {
    size_t widest = 0;
    for (const std::u16string_view line : SplitLines(text)) widest = std::max(widest, TextColumns(line));
    return widest;
}

void WriteGlyphs(size_t column, size_t row, char16_t character, size_t count, uint8_t attribute) {
    WriteTextAt(column, row, std::u16string(count, character), attribute);
}

void BlankArea(TextRect area, uint8_t attribute) {
    for (size_t row = 0; row < area.height; ++row) WriteGlyphs(area.left, area.top + row, u' ', area.width, attribute);
}

void DrawSeparator(const TextRect& box, size_t row) {
    WriteGlyphs(box.left, row, glyph::kLine, box.width);
    WriteGlyphs(box.left, row, glyph::kLeftTee, 1);
    WriteGlyphs(box.left + box.width - 1, row, glyph::kRightTee, 1);
}

void DrawScrollBar(const TextRect& bar, size_t thumbFirst, size_t thumbEnd, uint8_t attribute) {
    const size_t track = Less(bar.height, 2);
    // However long the list, at least one block shows, and within the track.
    thumbFirst = std::min(thumbFirst, Less(track, 1));
    thumbEnd = std::max(thumbEnd, thumbFirst + 1);
    WriteGlyphs(bar.left, bar.top, glyph::kUp, 1, attribute);
    for (size_t row = 0; row < track; ++row) {
        const bool onThumb = row >= thumbFirst && row < thumbEnd;
        WriteGlyphs(bar.left, bar.top + 1 + row, onThumb ? glyph::kBlock : glyph::kShade, 1, attribute);
    }
    WriteGlyphs(bar.left, bar.top + 1 + track, glyph::kDown, 1, attribute);
}

void ScreenSnapshot::Revert() const {
    if (saved_) LiveScreen() = *saved_;
    MarkScreenDirty();
}

TextCursor::TextCursor() : wasVisible_(SystemTable().ConOut->Mode->CursorVisible) {}

TextCursor::~TextCursor() {
    SystemTable().ConOut->EnableCursor(SystemTable().ConOut, wasVisible_);
}

void TextCursor::Place(size_t column, size_t row, uint8_t attribute, bool visible) const {
    auto* console = SystemTable().ConOut;
    console->SetAttribute(console, attribute);
    console->SetCursorPosition(console, column, row);
    console->EnableCursor(console, visible);
}

}  // namespace foyer
