#include "gui/widgets/controls/caption_button.h"

namespace foyer {
namespace {

constexpr int kDefaultButtonWidth = 200;
constexpr uint8_t kSelectedAlpha = 0x14;

constexpr int kEdgeGap = 2;       // before whichever of the icon and the text comes first
constexpr int kSecondOffset = 5;  // the other starts this far beyond the first one's width
constexpr int kSideBySideRoom = 9;
constexpr int kTallTextRoom = 4;

int CentredIn(int outer, int inner) {
    return outer / 2 - inner / 2;
}

}  // namespace

CCaptionButton::CCaptionButton(CView* parent)
    : CTextWidget(parent), icon_(Content()->AddView()), face_(Content()->AddView()), buttonWidth_(kDefaultButtonWidth) {
    face_->AddChild(LabelView());
    LabelView()->SetAutoSize(true);
    LabelView()->SetAutoHeight(true);
    GetView()->SetFocusable(true);
}

void CCaptionButton::ApplyProperties(const PropertyList& list) {
    CTextWidget::ApplyProperties(list);
    CView* text = LabelView();
    if (const auto across = ReadAlignment(list, PropertyId::TextAlign)) text->SetHorizontalAlignment(*across);
    if (const auto down = ReadAlignment(list, PropertyId::TextAlignVertical)) text->SetVerticalAlignment(*down);
    if (const auto on = list.Get<bool>(PropertyId::AutoSize)) text->SetAutoSize(*on);
    if (const auto side = list.Get<int>(PropertyId::IconSize)) icon_->SetSize(*side, *side);
    if (list.Read(PropertyId::ButtonWidth, buttonWidth_)) GetView()->SetWidth(buttonWidth_);
    ReadTextX(list);
    list.Read(PropertyId::FaceAutoSize, fitsText_);
    list.Read(PropertyId::IconSide, placement_);
    list.Read(PropertyId::LabelBackground, labelBackground_);
    list.Read(PropertyId::FocusLabelBackground, focusedLabelBackground_);
    text->SetSize(face_->GetWidth() - list.Get<int>(PropertyId::TextX).value_or(0), face_->GetHeight());
}

void CCaptionButton::SetValue(SettingValue value) {
    CTextWidget::SetValue(std::move(value));
    if (const auto text = ValueText()) Arrange(*text);
}

// A text given directly leaves the icon and the widget's size where they are, unless the face fits its text.
void CCaptionButton::SetText(std::u16string_view text) {
    if (IsBeside()) {
        if (fitsText_) Arrange(text);
    } else if (fitsText_) {
        FitToText(text);
    } else {
        label_->SetText(text);
    }
}

bool CCaptionButton::IsBeside() const {
    return placement_ == IconPlacement::Left || placement_ == IconPlacement::Right;
}

void CCaptionButton::Arrange(std::u16string_view text) {
    const bool beside = IsBeside();
    if (placement_ != IconPlacement::Above && !beside && fitsText_) return FitToText(text);
    if (fitsText_ || placement_ == IconPlacement::Above) {
        LabelView()->SetWidth(buttonWidth_);
    } else if (beside) {
        // Without a face that fits it the text still shows, beside the icon in the room left.
        LabelView()->SetWidth(Content()->GetWidth() - kSecondOffset - icon_->GetWidth());
    }
    label_->SetText(text);

    if (placement_ == IconPlacement::Above) {
        if (HasIcon()) ArrangeBelowIcon();
    } else if (beside && HasIcon()) {
        ArrangeBesideIcon();
    } else if (beside) {
        GetView()->SetWidth(LabelView()->GetWidth() + 2 * Insets().x);
    } else {
        ArrangeAlone();
    }
}

void CCaptionButton::FitToText(std::u16string_view text) {
    LabelView()->SetWidth(buttonWidth_);
    label_->SetText(text);
    GetView()->SetWidth(LabelView()->GetWidth() + 2 * Insets().x);
}

bool CCaptionButton::HasIcon() const {
    return std::ranges::any_of(Looks().icon.values, &WidgetImage::IsSet);
}

void CCaptionButton::ArrangeBelowIcon() {
    CView* text = LabelView();
    GetView()->SetSize(buttonWidth_, icon_->GetHeight() + text->GetHeight());
    icon_->SetPosition(CentredIn(buttonWidth_, icon_->GetWidth()), 0);
    face_->SetBounds(0, icon_->GetHeight(), buttonWidth_, text->GetHeight());
    text->SetPosition(CentredIn(buttonWidth_, text->GetWidth()), 0);
}

void CCaptionButton::ArrangeBesideIcon() {
    CView* text = LabelView();
    if (fitsText_) GetView()->SetWidth(icon_->GetWidth() + text->GetWidth() + kSideBySideRoom + 2 * Insets().x);
    face_->SetWidth(text->GetWidth());
    const bool iconFirst = placement_ == IconPlacement::Left;
    CView* first = iconFirst ? icon_ : face_;
    first->SetX(kEdgeGap);
    (iconFirst ? face_ : icon_)->SetX(first->GetWidth() + kSecondOffset);

    const int height = Content()->GetHeight();
    text->SetY(CentredIn(height, text->GetHeight()));
    if (icon_->GetHeight() < height) icon_->SetY(CentredIn(height, icon_->GetHeight()));
}

// A side item grows with a taller text as a button does, rather than cut it.
void CCaptionButton::ArrangeAlone() {
    const int needed = LabelView()->GetHeight() + 2 * Insets().y;
    if (Fit().height && needed > GetView()->GetHeight()) GetView()->SetHeight(needed + kTallTextRoom);
}

void CCaptionButton::WidthChanged() {
    CTextWidget::WidthChanged();
    SetLength(face_, Axis::Horizontal, Content()->GetWidth());
}

void CCaptionButton::HeightChanged() {
    CTextWidget::HeightChanged();
    SetLength(face_, Axis::Vertical, Content()->GetHeight());
}

void CCaptionButton::ShowFace(Look look) {
    const bool pictured = Looks().face[look].ShowOn(face_);
    if (look == Look::Normal && !pictured) face_->SetShowBackgroundImage(false);
    if (LooksSelected()) {
        if (!pictured) ShowBackground(GetView(), gfx::WithAlpha(Looks().background[Look::Focused], kSelectedAlpha));
    } else if (!pictured || look == Look::Normal) {
        // Behind a normal picture too: else a hover or focus background would stay in its transparent parts.
        ShowBackground(GetView(), Looks().background, look);
    }

    if (look == Look::Focused || look == Look::HoverFocused) {
        ShowBackground(LabelView(), focusedLabelBackground_);
    } else if (look != Look::Disabled && LabelView()->GetBackgroundColour() != labelBackground_) {
        LabelView()->SetBackgroundColour(labelBackground_);
    }
}

void CCaptionButton::ShowIcon(Look look) const {
    if (placement_ != IconPlacement::None) Looks().icon[look].ShowOn(icon_);
}

// The row around the button is hovered with it.
void CCaptionButton::HoverChanged(const PointerEvent& event) {
    IsHovered() ? CControl::PointerEnter(event) : CControl::PointerLeave(event);
}

}  // namespace foyer
