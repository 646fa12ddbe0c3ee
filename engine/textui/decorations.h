// The small drawings that the text mode's boxes and frames have in common.
#pragma once

#include <string>

#include "engine/console/text_drawing.h"

namespace foyer {

namespace glyph {
inline constexpr char16_t kLeftTee = u'├';
inline constexpr char16_t kRightTee = u'┤';
inline constexpr char16_t kLine = u'─';
inline constexpr char16_t kBlock = u'█';
inline constexpr char16_t kShade = u'░';
inline constexpr char16_t kUp = u'▲';
inline constexpr char16_t kDown = u'▼';
inline constexpr char16_t kLeft = u'◄';
inline constexpr char16_t kRight = u'►';
}  // namespace glyph

std::u16string CutToColumns(std::u16string_view text, size_t columns);
// The same, but a text that was too wide ends in "...".
std::u16string Ellipsize(std::u16string_view text, size_t columns);

size_t WidestLine(std::u16string_view text);

void WriteGlyphs(size_t column, size_t row, char16_t character, size_t count, uint8_t attribute = kKeepAttribute);

// Unlike FillTextRect, this reaches the console's last row and column.
void BlankArea(TextRect area, uint8_t attribute);

// A line that joins the two sides of a box's frame.
void DrawSeparator(const TextRect& box, size_t row);

// Arrows at both ends of `bar`, and between them a thumb from track row `thumbFirst` up to `thumbEnd`.
void DrawScrollBar(const TextRect& bar, size_t thumbFirst, size_t thumbEnd, uint8_t attribute);

// Puts the screen back as it was when this was made.
class ScreenSnapshot {
public:
    ScreenSnapshot() : saved_(SaveTextScreen()) {}
    ~ScreenSnapshot() { RestoreTextScreen(std::move(saved_)); }

    // Wipes what has been drawn since, ahead of drawing anew.
    void Revert() const;

private:
    std::unique_ptr<ShadowScreen> saved_;
};

// Shows the console's cursor in a text field, and leaves it as visible as it was.
class TextCursor {
public:
    TextCursor();
    TextCursor(const TextCursor&) = delete;
    TextCursor& operator=(const TextCursor&) = delete;
    ~TextCursor();

    void Place(size_t column, size_t row, uint8_t attribute, bool visible = true) const;

private:
    bool wasVisible_;
};

}  // namespace foyer
