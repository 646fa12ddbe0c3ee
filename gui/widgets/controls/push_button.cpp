#include "gui/widgets/controls/push_button.h"

namespace foyer {

void CPushButton::OnActivated(std::function<void()> action) {
    SetUserData(this);
    SetCallback([action = std::move(action)](void*, WidgetAction& reported) {
        if (reported.event == WidgetEvent::Activated) action();
    });
}

void CPushButton::ApplyProperties(const PropertyList& list) {
    CCaptionButton::ApplyProperties(list);
    list.Read(PropertyId::ActivateOnFocus, activatesOnFocus_);
    list.Read(PropertyId::ReportWhenUnfocusable, reportsWhenUnfocusable_);
    list.Read(PropertyId::ReportHover, reportsHover_);
    // With either of these the text keeps the button's width, and not its own.
    if ((Fit().height && !Fit().size) || list.Get<bool>(PropertyId::SingleLine).value_or(false)) {
        LabelView()->SetAutoSize(false);
    }
    UpdateAppearance();
}

void CPushButton::UpdateAppearance() {
    CWidget::UpdateAppearance();
    const Look look = IsPressed() ? Look::Disabled : LooksSelected() ? Look::Focused : CurrentLook();
    ShowFace(look);
    ShowIcon(look);
    ShowTextColour(LabelView(), LooksSelected() ? Looks().selectedText : Looks().text[look]);
}

void CPushButton::Activate() {
    const Ref protect(this);
    ReportActivation();
    UpdateAppearance();
}

void CPushButton::ReportActivation() {
    ReportHoverEnded();
    if (GetUserData() && (GetView()->IsFocusable() || reportsWhenUnfocusable_)) Send({WidgetEvent::Activated});
}

void CPushButton::Click(const PointerEvent&) {
    if (IsEnabled() && !activatesOnFocus_) Activate();
}

void CPushButton::FocusGained() {
    CCaptionButton::FocusGained();
    if (!activatesOnFocus_) {
        Report({WidgetEvent::FocusGained, kFocusOn});
    } else if (IsEnabled()) {
        Activate();
    }
}

void CPushButton::FocusLost() {
    hovered_ = false;
    CCaptionButton::FocusLost();
    ReportHoverEnded();
    Report({WidgetEvent::FocusLost, kFocusOff});
}

void CPushButton::HoverChanged(const PointerEvent& event) {
    CCaptionButton::HoverChanged(event);
    if (!IsHovered()) return ReportHoverEnded();
    if (reportsHover_) Report({WidgetEvent::HoverBegan, kHoverBegan});
}

void CPushButton::ReportHoverEnded() {
    if (reportsHover_) Report({WidgetEvent::HoverEnded, kHoverEnded});
}

}  // namespace foyer
