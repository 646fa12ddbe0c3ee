#include "gui/widgets/containers/drawer.h"

#include "gui/gui_state.h"

namespace foyer {
namespace {

constexpr uint32_t kSlideMs = 700;
constexpr int kHotCorner = 20;

}  // namespace

CDrawerContainer::CDrawerContainer(CView* parent)
    : CPanelContainer(parent),
      items_(MakeRef<CStackLayout>(Axis::Horizontal)),
      slide_(kSlideMs, EaseOutQuad, [this] { SlideEnded(); }) {
    SetKindKey(kKind);
    Panel()->SetLayout(items_);
    Panel()->SetVisible(false);
}

void CDrawerContainer::ApplyProperties(const PropertyList& list) {
    CPanelContainer::ApplyProperties(list);
    const ListOrientation orientation = Layout().orientation;
    if (orientation == ListOrientation::Vertical || orientation == ListOrientation::Horizontal) {
        const Axis axis = orientation == ListOrientation::Vertical ? Axis::Vertical : Axis::Horizontal;
        items_->SetOrientation(axis);
        items_->SetStartOffset(ScaleAlong(axis, Layout().startOffset));
        items_->SetSpacing(ScaleAlong(axis, Layout().spacing));
    }
    Panel()->Relayout();
}

// An event's own position may be relative to one of the items.
gfx::Point CDrawerContainer::PointerInView() const {
    return CGuiState::GetInstance().GetPointerPosition() - GetView()->GetBounds().Origin();
}

void CDrawerContainer::PointerEnter(const PointerEvent&) {
    const gfx::Point at = PointerInView();
    if (!open_ && !slide_.IsRunning() && at.x >= GetView()->GetWidth() - kHotCorner && at.y <= kHotCorner) Slide(true);
}

void CDrawerContainer::CloseIfLeft() {
    if (open_ && !slide_.IsRunning() && PointerInView().x < 0) Slide(false);
}

void CDrawerContainer::Slide(bool open) {
    if (!home_) home_ = PositionOf(GetView());
    const gfx::Point outside = *home_ + gfx::Point{GetView()->GetWidth(), 0};
    open_ = open;
    MoveTo(GetView(), open ? outside : *home_);
    Panel()->SetVisible(true);
    slide_.Start(GetView(), open ? *home_ : outside);
    SetDrawerItemsFocusable(open);
}

// The items are in the focus order while the drawer is open, and skipped while it is closed.
void CDrawerContainer::SetDrawerItemsFocusable(bool focusable) {
    for (CView* item : items_->Items()) FocusGroup().AddView(item, focusable);
}

void CDrawerContainer::SlideEnded() {
    if (open_) return;
    GetView()->SetVisible(false);
    Panel()->SetVisible(false);
    MoveTo(GetView(), *home_);  // where its corner can be touched once it is shown again
    FocusGroup().FocusFirst();
}

bool CDrawerContainer::Command(UiActionCode action) {
    return (action == UiActionCode::Up || action == UiActionCode::Down) && Focus(FindNeighbour(*DirectionOf(action)));
}

void CDrawerContainer::Notify(NotifyCode code) {
    switch (code) {
    case NotifyCode::Up: Command(UiActionCode::Up); break;
    case NotifyCode::Down: Command(UiActionCode::Down); break;
    case NotifyCode::FocusGained: LinkFocus(); break;
    case NotifyCode::PointerLeft:  // an item that reaches the edge gets the last pointer event
        CloseIfLeft();
        Post(code);
        break;
    default: Post(code); break;
    }
}

}  // namespace foyer
