/*
 * Links focus through nested containers and finds the next view to focus. When focus arrives, a
 * container links its view to the descendant that received it, records itself as the last focused
 * view and posts the notice on. Neighbour searches then start from that link. Containers with a
 * panel also copy their content view's size to the panel.
 */
#include "gui/widgets/containers/container.h"

#include "gui/input/focus_group.h"
#include "gui/widgets/widget_context.h"

namespace foyer {

std::optional<Direction> DirectionOf(UiActionCode key) {
    switch (key) {
    case UiActionCode::Left:
    case UiActionCode::Up: return Direction::Backward;
    case UiActionCode::Right:
    case UiActionCode::Down:
    case UiActionCode::Next: return Direction::Forward;
    default: return std::nullopt;
    }
}

CView* FindFocusableBeside(const CView* view, Direction direction) {
    if (!view) return nullptr;
    return direction == Direction::Forward ? CView::FindFocusableForward(view->GetNextSibling())
                                           : CView::FindFocusableBackward(view->GetPreviousSibling());
}

CView* FindFocusableIn(const CView* parent, Direction direction) {
    return direction == Direction::Forward ? CView::FindFocusableForward(parent->GetFirstChild())
                                           : CView::FindFocusableBackward(parent->GetLastChild());
}

void CContainer::ApplyProperties(const PropertyList& list) {
    ApplyWidgetProperties(list);
    Looks().face[Look::Normal].ShowOn(Backdrop());
}

// The last focused view has to be read before this container overwrites it. If that view is this
// one or lies outside it, the existing link stays.
void CContainer::LinkFocus() {
    CView* child = LastFocusedView();
    if (child && child != GetView() && child->IsWithin(GetView())) GetView()->SetFocusLink(child);
    SetLastFocusedView(GetView());
    Post(NotifyCode::FocusGained);
}

void CContainer::LinkFocusAndSelect() {
    LinkFocus();
    GetView()->SelectLinkedView();
}

void CContainer::RestoreSiblingOrder() {
    CView* parent = GetView()->GetParent();
    if (parent && parent->GetLayout()) parent->GetLayout()->Relink(parent);
    Post(NotifyCode::RestoreOrder);
}

CView* CContainer::FindNeighbour(Direction direction) const {
    return FindFocusableBeside(GetView()->GetFocusLink(), direction);
}

// With no neighbour left, going forward restarts at the first focusable view of the content, and
// going backward at the last.
CView* CContainer::FindNeighbourWrapping(Direction direction) const {
    CView* neighbour = FindNeighbour(direction);
    return neighbour ? neighbour : FindFocusableIn(GetContentView(), direction);
}

bool CContainer::Focus(CView* view) {
    if (view) FocusGroup().SetFocus(view);
    return view != nullptr;
}

// The content's width is read after the widget's own resize, so the panel takes the new value.
void CPanelContainer::ChildPanelWidthChanged() {
    CContainer::WidthChanged();
    SetLength(panel_, Axis::Horizontal, Content()->GetWidth());
}

void CPanelContainer::ChildPanelHeightChanged() {
    CContainer::HeightChanged();
    SetLength(panel_, Axis::Vertical, Content()->GetHeight());
}

// Empty content collapses the widget to 0, insets included. Otherwise both insets are added: a
// content height of 100 with a vertical inset of 8 gives 116.
void CPanelContainer::FitHeightTo(int contentHeight) {
    SetLength(GetView(), Axis::Vertical, contentHeight == 0 ? 0 : contentHeight + 2 * Insets().y);
}

}  // namespace foyer
