#include "gui/widgets/containers/vertical_list.h"

#include "gui/input/focus_group.h"
#include "gui/widgets/widget_context.h"

namespace foyer {
namespace {

Motion KeyMotion() {
    return IsImmediateScroll() ? Motion::Jump : Motion::Glide;
}

}  // namespace

CVerticalListContainer::CVerticalListContainer(CView* parent)
    : CListContainer(parent, Axis::Vertical, DragAxes::Vertical), rows_(MakeRef<CDeferredStackLayout>(Axis::Vertical)) {
    SetKindKey(kKind);
    Panel()->SetLayout(rows_);
}

void CVerticalListContainer::ApplyProperties(const PropertyList& list) {
    CListContainer::ApplyProperties(list);
    rows_->SetStartOffset(ScaleX(Layout().startOffset));
    rows_->SetSpacing(ScaleX(Layout().spacing));
    Panel()->Relayout();
}

bool CVerticalListContainer::Command(UiActionCode action) {
    CUpdateQueue::GetInstance().Flush();
    switch (action) {
    case UiActionCode::Up: MoveFocus(Direction::Backward); return true;
    case UiActionCode::Down: MoveFocus(Direction::Forward); return true;
    case UiActionCode::PageUp: PageUp(); return true;
    case UiActionCode::PageDown: PageDown(); return true;
    case UiActionCode::Home: Focus(ScrollToEnd(Direction::Backward)); return true;
    case UiActionCode::End: Focus(ScrollToEnd(Direction::Forward)); return true;
    default: return false;
    }
}

void CVerticalListContainer::Notify(NotifyCode code) {
    switch (code) {
    case NotifyCode::Up:
    case NotifyCode::Down:
    case NotifyCode::PageUp:
    case NotifyCode::PageDown:
    case NotifyCode::Home:
    case NotifyCode::End: Command(*NavigationKeyOf(code)); break;
    case NotifyCode::RestoreOrder: RestoreSiblingOrder(); break;
    case NotifyCode::RevealFocus: Reveal(FocusGroup().GetFocus(), Direction::Forward, Motion::Jump); break;
    case NotifyCode::FocusGained: LinkFocusAndSelect(); break;
    case NotifyCode::FocusLost: break;
    default: Post(code); break;
    }
}

void CVerticalListContainer::ShowLastRow() {
    CUpdateQueue::GetInstance().Flush();
    const WeakView remembered = GetView()->GetFocusLink();
    const Ref<CView> last = ScrollToEnd(Direction::Forward);
    if (!last || last == FocusGroup().GetFocus()) return;
    last->FocusGained();
    last->FocusLost();
    // The keys must go on from the widget that really has the focus.
    if (remembered) GetView()->SetFocusLink(remembered);
    if (CView* focus = FocusGroup().GetFocus()) {
        SetLastFocusedView(focus);
        focus->NotifyAncestor(NotifyCode::FocusGained);
    }
}

void CVerticalListContainer::RevealArea(const gfx::Rect& area) {
    GetScrollView()->StopFling();
    ScrollIntoView(Panel(), area, Content(), Axis::Vertical, Edge::Trailing, 0, Motion::Jump);
}

void CVerticalListContainer::MoveFocus(Direction direction) {
    if (!GetView()->GetFocusLink()) return;
    // Beyond the last focusable row there may still be text to read.
    if (!RevealAndFocus(FindNeighbour(direction), direction, KeyMotion())) Focus(ScrollToEnd(direction));
}

// Returns the focusable view nearest to that end.
CView* CVerticalListContainer::ScrollToEnd(Direction direction) {
    const bool top = direction == Direction::Backward;
    const CView* row = top ? Panel()->GetFirstChild() : Panel()->GetLastChild();
    while (row && !row->IsVisible()) row = top ? row->GetNextSibling() : row->GetPreviousSibling();
    if (!row) return nullptr;

    if (Panel()->GetHeight() > Content()->GetHeight()) {
        GetScrollView()->StopFling();
        AlignTo(Panel(), row->GetBounds(), Content(), Axis::Vertical, top ? Edge::Leading : Edge::Trailing,
                ScaleX(Layout().spacing), KeyMotion());
    }
    return FindFocusableIn(Panel(), top ? Direction::Forward : Direction::Backward);
}

// A page is what the frame shows, inside the list's insets. The row that an edge of the frame cuts stays on the screen,
// whole, unless it is taller than a page.
void CVerticalListContainer::PageUp() {
    const gfx::Rect frame = Content()->GetBounds();
    const CView* cut = RowAcross(frame.top);
    const int page = cut ? frame.bottom - cut->GetBounds().bottom : 0;
    ScrollByPage(std::clamp(-Panel()->GetY(), 0, page > 0 ? page : frame.Height()));
}

void CVerticalListContainer::PageDown() {
    const gfx::Rect frame = Content()->GetBounds();
    const CView* cut = RowAcross(frame.bottom);
    const int page = cut ? cut->GetAbsY() - frame.top : 0;
    ScrollByPage(-std::clamp(Panel()->GetBounds().bottom - frame.bottom, 0, page > 0 ? page : frame.Height()));
}

void CVerticalListContainer::ScrollByPage(int distance) {
    if (distance == 0) return;
    ScrollTo(PositionOf(Panel()) + gfx::Point{0, distance});

    const gfx::Rect frame = Content()->GetBounds();
    for (CView* row = Panel()->GetFirstChild(); row; row = row->GetNextSibling()) {
        if (!row->IsVisible() || row->GetBounds().bottom <= frame.top) continue;
        CView* target = CView::FindFocusableForward(row);
        if (!target || target->GetAbsY() >= frame.bottom) return;
        if (target->GetAbsY() > frame.top) {
            Focus(target);
            return;
        }
    }
}

const CView* CVerticalListContainer::RowAcross(int screenY) const {
    for (const CView* row : rows_->Items()) {
        if (row->IsVisible() && row->GetAbsY() < screenY && row->GetBounds().bottom > screenY) return row;
    }
    return nullptr;
}

}  // namespace foyer
