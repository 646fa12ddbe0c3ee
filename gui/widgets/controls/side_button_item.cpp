#include "gui/widgets/controls/side_button_item.h"

#include "uefi/console.h"

namespace foyer {
namespace {

constexpr int kSideStripWidth = 23;  // takes clicks for the icon, which is too small to aim at
constexpr int kSideIconSize = 10;
constexpr int kSideIconMargin = 5;
constexpr uint8_t kSelectedFaceAlpha = 100;

}  // namespace

CSideButtonItem::CSideButtonItem(CView* parent) : CCaptionButton(parent), sideIcon_(Content()->AddView()) {
    sideIcon_->SetVisible(false);
    sideIcon_->SetSize(kSideIconSize, kSideIconSize);
    sideIcon_->SetMarginX(kSideIconMargin);
    sideIcon_->SetHorizontalAlignment(Alignment::End);
    sideIcon_->SetVerticalAlignment(Alignment::Centre);
}

void CSideButtonItem::ApplyProperties(const PropertyList& list) {
    CCaptionButton::ApplyProperties(list);
    if (const auto on = list.Get<bool>(PropertyId::FitHeight)) LabelView()->SetAutoHeight(*on);
    list.Read(PropertyId::SideIconId, sideIconId_);
    list.Read(PropertyId::HotSideIconId, hotSideIconId_);
    UpdateAppearance();
}

void CSideButtonItem::UpdateAppearance() {
    const Look look = LooksSelected() ? Look::Focused : CurrentLook();
    ShowFace(look);
    ShowIcon(look == Look::HoverFocused ? Look::Hover : look);
    ShowTextColour(LabelView(), Looks().text[look]);
    face_->SetAlpha(LooksSelected() ? kSelectedFaceAlpha : gfx::kOpaque);
    ShowSideIcon(look);
}

void CSideButtonItem::ShowSideIcon(Look look) const {
    const bool shown = (look == Look::Hover || look == Look::HoverFocused) && sideIconId_ != 0 && hotSideIconId_ != 0;
    sideIcon_->SetVisible(shown);
    if (!shown) return;
    WidgetImage image = Looks().icon[Look::Hover];
    image.packaged.id = onSideIcon_ ? hotSideIconId_ : sideIconId_;
    image.ShowOn(sideIcon_);
}

void CSideButtonItem::Activate() {
    const Ref protect(this);
    RunMainAction();
    UpdateAppearance();
}

bool CSideButtonItem::IsInSideStrip(const PointerEvent& event) const {
    const int right = Insets().x + Content()->GetWidth();
    return event.x > right - kSideStripWidth && event.x <= right && event.y > 0 && event.y <= Content()->GetHeight();
}

bool CSideButtonItem::IsOnSideIcon(const PointerEvent& event) const {
    const gfx::Point at = gfx::Point{event.x, event.y} - Insets() - PositionOf(sideIcon_);
    return at.x > 0 && at.x <= kSideIconSize && at.y > 0 && at.y <= kSideIconSize + kSideIconMargin;
}

// The body's click runs the main action as well: a shortcut is there to be clicked, and a pointer without a third
// button would have no other way to it.
void CSideButtonItem::Click(const PointerEvent& event) {
    if (IsEnabled()) IsInSideStrip(event) ? RunIconAction() : RunMainAction();
}

void CSideButtonItem::ThirdButton(const PointerEvent& event) {
    if (IsEnabled() && !IsInSideStrip(event)) Activate();
}

void CSideButtonItem::PointerEnter(const PointerEvent& event) {
    if (!IsEnabled()) return;
    const bool changed = std::exchange(onSideIcon_, IsOnSideIcon(event)) != IsOnSideIcon(event);
    CCaptionButton::PointerEnter(event);
    if (changed) UpdateAppearance();
}

void CSideButtonItem::PointerLeave(const PointerEvent& event) {
    onSideIcon_ = false;
    CCaptionButton::PointerLeave(event);
}

bool CSideButtonItem::Command(UiActionCode action) {
    if (action == UiActionCode::Select) return true;
    switch (GetKeyScanCode()) {
    case SCAN_F4: RunMainAction(); return true;
    case SCAN_DELETE: RunIconAction(); return true;
    default: return CCaptionButton::Command(action);
    }
}

void CSideButtonItem::FocusLost() {
    onSideIcon_ = false;
    CCaptionButton::FocusLost();
}

}  // namespace foyer
