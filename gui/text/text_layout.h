// CTextLayout: breaks UTF-16 text into lines and draws them, with inline colours and a caret.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/gfx/paint.h"
#include "gui/gfx/typeface.h"
#include "gui/view/view.h"

namespace foyer {

// Rounded up to whole pixels. The text must be free of colour escapes.
int MeasureTextWidth(std::u16string_view text, const gfx::Font& font);
// The units of the first line when it may break anywhere; the character that reaches the width is counted.
size_t CountFittingChars(std::u16string_view text, const gfx::Font& font, float width);
// The units of the first line when it breaks between words, with the blanks or the line feed that end it.
size_t FindLineBreak(std::u16string_view text, const gfx::Font& font, float width);

// The colour that an escape's code (30 to 45) stands for; any other code gives the first.
Colour LabelColourEscape(unsigned code);

class CTextLayout {
public:
    struct Format {
        gfx::Font font;
        int width = 0;
        bool multiLine = true;
        bool wordBreak = true;
    };
    struct Placement {
        gfx::PointF origin;  // of the first line's box
        float lineHeight = 0;
        Alignment alignment = Alignment::Start;
        int alignmentWidth = 0;  // lines are centred in, or end with, the span from 0 to here
        size_t lineCount = 0;    // of those that are drawn
    };
    struct Line {
        size_t start;
        size_t length;  // without the blanks or the line feed at which it broke
        float width;
    };

    // ESC "[1;31;40m", or "\x1b[1;31;40m" written out, colours what follows by its second number and is not shown.
    void SetText(std::u16string_view text);
    const std::u16string& DisplayText() const { return text_; }

    // Breaks the text again only when it or the format has changed.
    const std::vector<Line>& Lines(const Format& format);
    // The height of the lines that the format gives. A one-line format has one line, however long the text is.
    int MeasureHeight(const Format& format, float lineHeight) {
        return static_cast<int>(Lines(format).size() * lineHeight);
    }

    // Draws the lines of the last Lines() call: what an escape follows in its colour, the rest in the paint's.
    void Draw(gfx::Canvas& canvas, const Placement& placement, gfx::Paint paint) const;
    void DrawCaret(gfx::Canvas& canvas, const Placement& placement, size_t index, Colour colour) const;

private:
    struct ColourChange {
        size_t index;
        Colour colour;
    };

    void BreakLines();
    gfx::PointF PenOf(size_t line, const Placement& placement) const;

    std::u16string text_;
    std::vector<ColourChange> colours_;
    std::optional<Format> format_;
    std::vector<Line> lines_;
};

}  // namespace foyer
