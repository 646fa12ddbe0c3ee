// CLabel: the component that shows text, in its view's foreground colour. It keeps its own copy of the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gui/text/text_layout.h"
#include "gui/view/view.h"

namespace foyer {

class CLabel : public CControl {
public:
    static constexpr KindKey kKind{"CLabel"};
    static constexpr int kDefaultFontSize = 18;

    explicit CLabel(CView* parent);

    // Also sizes the view, if that has auto size, auto height or auto width: so set the font and paddings first,
    // or call FitView() after them.
    void SetText(std::u16string_view text);
    const std::u16string& GetText() const { return text_; }
    void FitView();

    // The setters below redraw when the value changes. A size that is not above 0 is ignored.
    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int pixels);
    void SetFontKey(const std::optional<EFI_GUID>& font) { Change(fontKey_, font); }
    gfx::Font GetFont() const;

    void SetHorizontalAlignment(Alignment alignment) { Change(horizontalAlignment_, alignment); }
    void SetVerticalAlignment(Alignment alignment) { Change(verticalAlignment_, alignment); }
    void SetPadding(int x, int y) { Change(padding_, {x, y}); }
    void SetXOffset(int offset) { Change(xOffset_, offset); }
    // A margin at the right of the text.
    void SetWidthReduction(int pixels) { Change(widthReduction_, pixels); }
    void SetMultiLine(bool on) { Change(multiLine_, on); }
    void SetWordBreak(bool on) { Change(wordBreak_, on); }
    // A line is font size x factor + extra high.
    void SetLineSpacing(float factor, float extra);
    // 0 draws sharp text.
    void SetBlurRadius(int radius) { Change(blurRadius_, radius); }
    // The shadow is drawn while the view's shadow flag is set.
    void SetShadowSize(int size) { Change(shadowSize_, size); }
    void SetShadowColour(Colour colour) { Change(shadowColour_, colour); }

    // The index counts UTF-16 units of the shown text.
    void SetCaretShown(bool shown) { Change(caretShown_, shown); }
    void SetCaretIndex(size_t index) { Change(caretIndex_, index); }
    bool IsCaretShown() const { return caretShown_; }
    size_t GetCaretIndex() const { return caretIndex_; }

    // The whole text on one line, and its lines at the view's present width.
    int MeasureWidth() const;
    int MeasureHeight();
    float GetLineHeight() const { return fontSize_ * lineFactor_ + lineExtra_; }

    void Draw(gfx::Canvas& canvas) override;

private:
    template <typename T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        GetView()->Redraw();
    }
    CTextLayout::Format FormatAt(int viewWidth) const;
    const std::vector<CTextLayout::Line>& LinesAt(int viewWidth);
    int HeightAt(int viewWidth);
    CTextLayout::Placement Place();

    std::u16string text_;
    CTextLayout layout_;
    int fontSize_ = kDefaultFontSize;
    std::optional<EFI_GUID> fontKey_;
    Alignment horizontalAlignment_ = Alignment::Start;
    Alignment verticalAlignment_ = Alignment::Centre;
    gfx::Point padding_;
    int xOffset_ = 0;
    int widthReduction_ = 0;
    bool multiLine_ = true;
    bool wordBreak_ = true;
    float lineFactor_ = 1;
    float lineExtra_ = 4;
    int blurRadius_ = 0;
    int shadowSize_ = 4;
    Colour shadowColour_ = gfx::kBlack;
    bool caretShown_ = false;
    size_t caretIndex_ = 0;
};

}  // namespace foyer
