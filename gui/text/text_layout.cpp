#include "gui/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/console/text_layout.h"
#include "gui/gfx/canvas.h"

namespace foyer {
namespace {

constexpr unsigned kFirstEscapeCode = 30;
constexpr Colour kEscapeColours[] = {
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};
constexpr int kCaretHeight = 16;

bool IsWhitespace(char32_t character) {
    return character >= 1 && character <= u' ';
}

bool SameFormat(const CTextLayout::Format& a, const CTextLayout::Format& b) {
    return a.font.typeface == b.font.typeface && a.font.size == b.font.size && a.width == b.width &&
           a.multiLine == b.multiLine && a.wordBreak == b.wordBreak;
}

}  // namespace

int MeasureTextWidth(std::u16string_view text, const gfx::Font& font) {
    return static_cast<int>(std::ceil(font.Measure(text)));
}

size_t CountFittingChars(std::u16string_view text, const gfx::Font& font, float width) {
    size_t count = 0;
    for (float used = 0; count < text.size() && used < width;) used += font.Advance(gfx::NextCharacter(text, count));
    return count;
}

size_t FindLineBreak(std::u16string_view text, const gfx::Font& font, float width) {
    if (const size_t feed = text.find(u'\n'); feed != text.npos) text = text.substr(0, feed + 1);
    float used = 0;
    size_t wordStart = 0;
    for (size_t next = 0; next < text.size();) {
        const size_t at = next;
        const char32_t character = gfx::NextCharacter(text, next);
        if (!IsWhitespace(character) && at > 0 && IsWhitespace(text[at - 1])) wordStart = at;
        used += font.Advance(character);
        if (used <= width) continue;

        if (IsWhitespace(character)) {
            while (next < text.size() && IsWhitespace(text[next])) ++next;
            return next;
        }
        if (wordStart > 0) return wordStart;
        return at > 0 ? at : next;
    }
    return text.size();
}

Colour LabelColourEscape(unsigned code) {
    const unsigned index = code - kFirstEscapeCode;
    return kEscapeColours[index < std::size(kEscapeColours) ? index : 0];
}

void CTextLayout::SetText(std::u16string_view text) {
    text_.clear();
    colours_.clear();
    format_.reset();
    while (!text.empty()) {
        const std::optional<ColorEscape> escape = ParseAnyColorEscape(text);
        if (!escape) text_ += text.front();
        // The colour is the number between the two semicolons; an escape with fewer changes nothing.
        if (escape && std::ranges::count(text.substr(0, escape->length), u';') == 2) {
            colours_.push_back({text_.size(), LabelColourEscape(escape->foreground.value_or(0))});
        }
        text.remove_prefix(escape ? escape->length : 1);
    }
}

const std::vector<CTextLayout::Line>& CTextLayout::Lines(const Format& format) {
    if (!format_ || !SameFormat(*format_, format)) {
        format_ = format;
        BreakLines();
    }
    return lines_;
}

void CTextLayout::BreakLines() {
    const Format& format = *format_;
    const auto breakLine = format.wordBreak ? FindLineBreak : CountFittingChars;
    lines_.clear();
    for (size_t start = 0; start < text_.size() && format.width > 0;) {
        const std::u16string_view rest = std::u16string_view(text_).substr(start);
        const size_t count = breakLine(rest, format.font, format.width);
        std::u16string_view shown = rest.substr(0, count);
        // Blanks at the very end are part of the text: somebody may be typing it.
        if (count < rest.size() || shown.ends_with(u'\n')) {
            while (!shown.empty() && IsWhitespace(shown.back())) shown.remove_suffix(1);
        }
        lines_.push_back({start, shown.size(), format.font.Measure(shown)});
        if (!format.multiLine) break;
        start += count;
    }
}

gfx::PointF CTextLayout::PenOf(size_t line, const Placement& placement) const {
    const float width = line < lines_.size() ? lines_[line].width : 0;
    float x = placement.origin.x;
    if (placement.alignment == Alignment::Centre) x = (placement.alignmentWidth - width) / 2;
    if (placement.alignment == Alignment::End) x = placement.alignmentWidth - width;

    const gfx::Font& font = format_->font;
    const float baseline = (placement.lineHeight + font.Ascent() - font.Descent()) / 2;
    // On a whole pixel, so that a word looks the same wherever it stands. A centred or right-aligned line that is too
    // wide starts at the left edge, so that its beginning shows rather than neither end.
    return {std::max(std::floor(x), 0.0f), placement.origin.y + line * placement.lineHeight + baseline};
}

void CTextLayout::Draw(gfx::Canvas& canvas, const Placement& placement, gfx::Paint paint) const {
    auto change = colours_.begin();
    for (size_t line = 0; line < std::min(placement.lineCount, lines_.size()); ++line) {
        gfx::PointF pen = PenOf(line, placement);
        const size_t end = lines_[line].start + lines_[line].length;
        for (size_t start = lines_[line].start; start < end;) {
            for (; change != colours_.end() && change->index <= start; ++change) paint.colour = change->colour;
            const size_t runEnd = change != colours_.end() ? std::min(change->index, end) : end;
            const std::u16string_view run = std::u16string_view(text_).substr(start, runEnd - start);
            canvas.DrawText(run, pen, format_->font, paint);
            if (runEnd < end) pen.x += format_->font.Measure(run);
            start = runEnd;
        }
    }
}

void CTextLayout::DrawCaret(gfx::Canvas& canvas, const Placement& placement, size_t index, Colour colour) const {
    index = std::min(index, text_.size());
    size_t line = 0;
    while (line + 1 < lines_.size() && lines_[line + 1].start <= index) ++line;
    size_t lineStart = lines_.empty() ? index : lines_[line].start;
    if (format_->multiLine && format_->wordBreak && index == text_.size() && text_.ends_with(u'\n')) {
        ++line;
        lineStart = index;
    }
    const gfx::PointF pen = PenOf(line, placement);
    const float x = std::round(pen.x + format_->font.Measure(text_.substr(lineStart, index - lineStart)));
    const float baseline = std::round(pen.y);
    canvas.DrawLine({x, baseline - kCaretHeight}, {x, baseline}, {.colour = colour});
}

}  // namespace foyer
