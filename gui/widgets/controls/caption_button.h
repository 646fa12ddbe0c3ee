// CCaptionButton: what push buttons and side-button items share. A text on a face picture, with an optional icon.
#pragma once

#include "gui/widgets/controls/text_widget.h"

namespace foyer {

class CCaptionButton : public CTextWidget {
public:
    void ApplyProperties(const PropertyList& list) override;
    void SetValue(SettingValue value) override;
    // Shows the text. Only a face that fits its text arranges it with the icon again, which may change the size.
    void SetText(std::u16string_view text);

    CView* GetContentView() const override { return face_; }
    CView* GetIconView() const { return icon_; }

    void WidthChanged() override;
    void HeightChanged() override;

protected:
    explicit CCaptionButton(CView* parent);

    // Selected, with no other look to show: it then looks like a faint focused one.
    bool LooksSelected() const { return CurrentLook() == Look::Normal && !IsPressed() && IsSelected(); }
    // All but the text colour and the icon, in which the subclasses differ.
    void ShowFace(Look look);
    void ShowIcon(Look look) const;
    void HoverChanged(const PointerEvent& event) override;

    CView* const icon_;
    CView* const face_;

private:
    bool HasIcon() const;
    bool IsBeside() const;
    // Shows the text and arranges it with the icon. This may change the widget's size.
    void Arrange(std::u16string_view text);
    void FitToText(std::u16string_view text);
    void ArrangeBelowIcon();
    void ArrangeBesideIcon();
    void ArrangeAlone();

    IconPlacement placement_ = IconPlacement::None;
    bool fitsText_ = false;
    int buttonWidth_;
    Colour labelBackground_ = 0;
    Colour focusedLabelBackground_ = 0;
};

}  // namespace foyer
