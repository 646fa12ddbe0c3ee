#include "gui/widgets/controls/toggle_switch.h"

#include "gui/text/label.h"

namespace foyer {
namespace {

using enum PropertyId;

constexpr int kFontSize = 14;
constexpr Colour kTextColour = 0xFFF2B700;

constexpr struct {
    Look look;
    PropertyId onFile, onPackage, onId;
    PropertyId offFile, offPackage, offId;
} kPictureProperties[] = {
    {Look::Normal, OnImageFile, OnImagePackage, OnImageId, OffImageFile, OffImagePackage, OffImageId},
    {Look::Focused, OnFocusImageFile, OnFocusImagePackage, OnFocusImageId, OffFocusImageFile, OffFocusImagePackage,
     OffFocusImageId},
    {Look::Disabled, OnDisabledImageFile, OnDisabledImagePackage, OnDisabledImageId, OffDisabledImageFile,
     OffDisabledImagePackage, OffDisabledImageId},
    {Look::Hover, OnHoverImageFile, OnHoverImagePackage, OnHoverImageId, OffHoverImageFile, OffHoverImagePackage,
     OffHoverImageId},
    {Look::HoverFocused, OnHoverFocusImageFile, OnHoverFocusImagePackage, OnHoverFocusImageId, OffHoverFocusImageFile,
     OffHoverFocusImagePackage, OffHoverFocusImageId},
};

}  // namespace

CToggleSwitch::CToggleSwitch(CView* parent)
    : CReactiveWidget(parent),
      image_(Content()->AddView()),
      left_(Content()->Add<CLabel>()),
      right_(Content()->Add<CLabel>()) {
    for (CLabel* label : {left_, right_}) {
        label->SetFontSize(ScaleY(kFontSize));
        label->SetHorizontalAlignment(Alignment::Centre);
        label->SetMultiLine(false);
        label->GetView()->SetForegroundColour(kTextColour);
    }
}

void CToggleSwitch::ApplyProperties(const PropertyList& list) {
    CReactiveWidget::ApplyProperties(list);
    for (const auto& entry : kPictureProperties) {
        onPictures_[entry.look].Read(list, entry.onFile, entry.onPackage, entry.onId);
        offPictures_[entry.look].Read(list, entry.offFile, entry.offPackage, entry.offId);
    }
    list.Read(ToggleTexts, mode_);
    ShowTexts(u"On", u"Off");
    // Without texts the picture waits for the value.
    if (mode_ != ToggleMode::NoTexts) UpdateAppearance();
}

void CToggleSwitch::SetValue(SettingValue value) {
    CReactiveWidget::SetValue(std::move(value));
    if (const auto* flag = std::get_if<bool>(&GetValue())) on_ = *flag;
    if (const auto* number = std::get_if<int64_t>(&GetValue())) on_ = *number != 0;
    ShowTexts(u"ON", u"OFF");
    UpdateAppearance();  // the picture is what shows the value
}

// The first texts that the switch is given stay.
void CToggleSwitch::ShowTexts(std::u16string_view on, std::u16string_view off) {
    for (const CLabel* label : {left_, right_}) label->GetView()->SetVisible(mode_ != ToggleMode::NoTexts);
    if (mode_ == ToggleMode::NoTexts || !left_->GetText().empty()) return;
    left_->SetText(mode_ == ToggleMode::OnOff ? on : u"PWM");
    right_->SetText(mode_ == ToggleMode::OnOff ? off : u"DC");
}

void CToggleSwitch::UpdateAppearance() {
    const Look look = IsPressed() ? Look::Disabled : CurrentLook();
    for (const CLabel* label : {left_, right_}) ShowTextColour(label->GetView(), Looks().text[look]);

    // The picture is what shows the value, so a look without pictures borrows the nearest one's.
    const ByLook<WidgetImage>& pictures = on_ ? onPictures_ : offPictures_;
    if (pictures[look].ShowOn(image_)) return;
    if (look == Look::HoverFocused && (pictures[Look::Focused].ShowOn(image_) || pictures[Look::Hover].ShowOn(image_)))
        return;
    if (!pictures[Look::Normal].ShowOn(image_)) offPictures_[Look::Normal].ShowOn(image_);
}

void CToggleSwitch::Activate() {
    if (IsEnabled() && GetView()->IsFocusable()) Send({WidgetEvent::Activated, on_ ? 0 : 1, !on_});
}

// Only the half that shows the other state takes a click.
void CToggleSwitch::Click(const PointerEvent& event) {
    const int middle = GetView()->GetWidth() / 2;
    if (on_ ? event.x > middle : event.x < middle) Activate();
}

void CToggleSwitch::HoverChanged(const PointerEvent&) {
    if (!IsEnabled()) return;  // one disabled under the pointer lets go of it without a word
    Report(IsHovered() ? WidgetAction{WidgetEvent::HoverBegan, kHoverBegan}
                       : WidgetAction{WidgetEvent::HoverEnded, kHoverEnded});
}

void CToggleSwitch::WidthChanged() {
    CReactiveWidget::WidthChanged();
    PlaceParts();
}

void CToggleSwitch::HeightChanged() {
    CReactiveWidget::HeightChanged();
    PlaceParts();
}

void CToggleSwitch::PlaceParts() {
    const int width = Content()->GetWidth();
    const int height = Content()->GetHeight();
    image_->SetSize(width, height);
    left_->GetView()->SetBounds(0, 0, width / 2, height);
    right_->GetView()->SetBounds(width / 2, 0, width / 2, height);
}

}  // namespace foyer
