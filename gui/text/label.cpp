#include "gui/text/label.h"

#include <algorithm>
#include <cmath>

#include "gui/gfx/canvas.h"
#include "gui/text/font_table.h"

namespace foyer {
namespace {

// What a fitted view is taller than its lines.
constexpr int kFittedHeightSlack = 4;
// A shadow's blur and offset are this much less than its size.
constexpr int kShadowInset = 2;

}  // namespace

CLabel::CLabel(CView* parent) : CControl(parent) {
    SetKindKey(kKind);
}

void CLabel::SetText(std::u16string_view text) {
    text = text.substr(0, text.find(u'\0'));
    if (text.empty() && text_.empty()) return;
    if (text != text_) {
        text_ = text;
        layout_.SetText(text_);
        GetView()->Redraw();
    }
    FitView();
}

void CLabel::FitView() {
    CView& view = *GetView();
    const int shadow = view.HasShadow() ? 2 * shadowSize_ : 0;
    const auto fitHeight = [&](int viewWidth) {
        view.SetHeight(HeightAt(viewWidth) + 2 * padding_.y + kFittedHeightSlack + shadow);
    };
    // The x offset moves the text right, and the view grows by it: otherwise the text's end would be cut.
    const auto fitWidth = [&] { view.SetWidth(MeasureWidth() + 2 * padding_.x + xOffset_ + widthReduction_ + shadow); };

    if (view.IsAutoSize()) {
        // A parent that follows its children has no width of its own to wrap at.
        const CView* parent = view.GetParent();
        const bool parentLimits = parent && parent->GetWidth() > 0 && !parent->IsAutoSize() && !parent->IsAutoWidth();
        fitWidth();
        fitHeight(parentLimits ? parent->GetWidth() : view.GetWidth());
    } else if (view.IsAutoHeight()) {
        fitHeight(view.GetWidth());
    } else if (view.IsAutoWidth()) {
        fitWidth();
    }
}

void CLabel::SetFontSize(int pixels) {
    if (pixels > 0) Change(fontSize_, pixels);
}

void CLabel::SetLineSpacing(float factor, float extra) {
    Change(lineFactor_, factor);
    Change(lineExtra_, extra);
}

gfx::Font CLabel::GetFont() const {
    return SetupFont(fontSize_, fontKey_);
}

int CLabel::MeasureWidth() const {
    return MeasureTextWidth(layout_.DisplayText(), GetFont());
}

int CLabel::MeasureHeight() {
    return HeightAt(GetView()->GetWidth());
}

CTextLayout::Format CLabel::FormatAt(int viewWidth) const {
    return {GetFont(), viewWidth - 2 * padding_.x - widthReduction_, multiLine_, wordBreak_};
}

const std::vector<CTextLayout::Line>& CLabel::LinesAt(int viewWidth) {
    return layout_.Lines(FormatAt(viewWidth));
}

int CLabel::HeightAt(int viewWidth) {
    return layout_.MeasureHeight(FormatAt(viewWidth), GetLineHeight());
}

CTextLayout::Placement CLabel::Place() {
    const CView& view = *GetView();
    const float lineHeight = std::max(GetLineHeight(), 1.0f);
    const float room = view.GetHeight() - 2 * padding_.y;

    // A line that would lose more than its descenders is left out, unless it is the only one.
    const float roomForLines = std::max(room + lineExtra_ + GetFont().Descent(), lineHeight);
    const size_t fitting = static_cast<size_t>(roomForLines / lineHeight);
    const size_t lineCount = std::clamp<size_t>(LinesAt(view.GetWidth()).size(), 1, fitting);

    const float spare = room - lineCount * lineHeight;
    float top = padding_.y;
    if (verticalAlignment_ == Alignment::Centre) top += spare / 2;
    if (verticalAlignment_ == Alignment::End) top += spare;
    return {{padding_.x + xOffset_, top}, lineHeight, horizontalAlignment_, view.GetWidth(), lineCount};
}

void CLabel::Draw(gfx::Canvas& canvas) {
    if (text_.empty() && !caretShown_) return;
    const CView& view = *GetView();
    const CTextLayout::Placement placement = Place();

    if (view.HasShadow()) {
        const int reach = std::max(shadowSize_ - kShadowInset, 0);
        canvas.Save();
        canvas.Translate(reach, reach);
        layout_.Draw(canvas, placement, {.colour = shadowColour_, .blur = {reach}});
        canvas.Restore();
    }
    const Colour colour = view.GetForegroundColour();
    layout_.Draw(canvas, placement, {.colour = colour, .blur = {blurRadius_, view.GetBlurStyle()}});
    if (caretShown_) layout_.DrawCaret(canvas, placement, caretIndex_, colour);
}

}  // namespace foyer
