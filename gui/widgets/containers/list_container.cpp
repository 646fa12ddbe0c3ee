#include "gui/widgets/containers/list_container.h"

#include "gui/input/focus_group.h"

namespace foyer {

CListContainer::CListContainer(CView* parent, Axis axis, DragAxes dragAxes)
    : CContainer(parent),
      axis_(axis),
      scrollView_(Content()->Add<CScrollView>(dragAxes)),
      panel_(scrollView_->GetView()->AddView()) {
    scrollView_->SetContent(panel_);
}

void CListContainer::ScrollTo(gfx::Point position) {
    StopGlide();
    scrollView_->StopFling();
    MoveTo(panel_, position);
}

void CListContainer::WidthChanged() {
    CContainer::WidthChanged();
    FitViewport(Axis::Horizontal);
}

void CListContainer::HeightChanged() {
    CContainer::HeightChanged();
    FitViewport(Axis::Vertical);
}

void CListContainer::FitViewport(Axis side) {
    const int length = LengthOf(Content(), side);
    SetLength(scrollView_->GetView(), side, length);
    if (side != axis_) SetLength(panel_, side, length);
}

void CListContainer::Reveal(const CView* view, Direction direction, Motion motion) {
    if (!view || view == panel_ || !view->IsWithin(panel_)) return;
    CUpdateQueue::GetInstance().Flush();  // the items may still be waiting for their places

    // The whole row that holds the target, by whichever edge is out of sight, so that its prompt shows with it.
    const CView* item = view;
    while (item->GetParent() != panel_) item = item->GetParent();
    if (LengthOf(item, axis_) + ScrollMargin() > LengthOf(Content(), axis_)) item = view;

    scrollView_->StopFling();
    const Edge first = direction == Direction::Backward ? Edge::Leading : Edge::Trailing;
    ScrollIntoView(panel_, item->GetBounds(), Content(), axis_, first, ScrollMargin(), motion);
}

bool CListContainer::RevealAndFocus(CView* view, Direction direction, Motion motion) {
    Reveal(view, direction, motion);
    return Focus(view);
}

bool CListContainer::FocusEndOfGroup(UiActionCode key) {
    const bool home = key == UiActionCode::Home;
    CView* view = BroadcastNavigate(home ? FocusNeighbour::FirstFocusable : FocusNeighbour::LastFocusable);
    if (view)
        Reveal(home ? panel_->GetFirstChild() : view, home ? Direction::Backward : Direction::Forward, Motion::Glide);
    return Focus(view);
}

}  // namespace foyer
