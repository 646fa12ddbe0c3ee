/*
 * Lets the user rearrange widgets by dragging, as tiles or as a scrolling list. Children get the
 * drag gesture when they are added, while a layout object keeps their order. A pointer release
 * first drops the item in the layout, then broadcasts the resulting views as the focus order; the
 * list also sends its item ids. The list's axis governs dragging, sizing and the navigation codes
 * it handles itself, so a new axis must also reach items added earlier.
 */
#include "gui/widgets/containers/drag_reorder.h"

#include "gui/input/focus_group.h"

namespace foyer {
namespace {

using Item = CReorderLayout::Item;

DragAxes DragAlong(Axis axis) {
    return axis == Axis::Vertical ? DragAxes::Vertical : DragAxes::Horizontal;
}

// The shown ones, from left to right.
std::vector<CView*> SortItemsByPosition(std::vector<CView*> items) {
    std::erase_if(items, [](const CView* item) { return !item->IsVisible(); });
    // X decides and Y only breaks ties: tiles at (0,0), (100,0) and (0,50) come out as (0,0),
    // (0,50), (100,0).
    std::ranges::sort(items, {}, [](const CView* item) { return std::pair{item->GetX(), item->GetY()}; });
    return items;
}

}  // namespace

CDragReorderContainer::CDragReorderContainer(CView* parent) : CPanelContainer(parent), tiles_(MakeRef<CDragLayout>()) {
    SetKindKey(kKind);
    Panel()->SetLayout(tiles_);
}

void CDragReorderContainer::WidgetAdded(CWidget& child) {
    child.SetGesture(Gesture::Drag);
}

void CDragReorderContainer::ApplyProperties(const PropertyList& list) {
    CPanelContainer::ApplyProperties(list);
    tiles_->SetSpacing(FlowSpacing::Scaled(Layout()));
    Panel()->Relayout();
}

void CDragReorderContainer::PointerUp(const PointerEvent&) {
    CommitDragOrder();
}

void CDragReorderContainer::CommitDragOrder() {
    tiles_->Drop();
    BroadcastReorderFocus(SortItemsByPosition(tiles_->Views()));
}

// Home counts as handled whatever it focuses; the arrows and End do so only if the broadcast
// yields a view. Next is left to the caller.
bool CDragReorderContainer::Command(UiActionCode action) {
    switch (action) {
    case UiActionCode::Left:
    case UiActionCode::Up: return Focus(BroadcastNavigate(FocusNeighbour::Previous));
    case UiActionCode::Right:
    case UiActionCode::Down: return Focus(BroadcastNavigate(FocusNeighbour::Next));
    case UiActionCode::Home: FocusGroup().FocusFirst(); return true;
    case UiActionCode::End: return Focus(BroadcastNavigate(FocusNeighbour::LastFocusable));
    default: return false;
    }
}

CDragReorderListContainer::CDragReorderListContainer(CView* parent)
    : CListContainer(parent, Axis::Horizontal, DragAxes::Horizontal),
      items_(MakeRef<CDragScrollLayout>()),
      fitLength_([this] { SetLength(Panel(), axis_, items_->ContentLength()); }) {
    SetKindKey(kKind);
    Panel()->SetLayout(items_);
    // A new panel length requests another layout, but SetLength ignores an equal one, so this
    // settles once the content's length stops changing.
    Panel()->AddEventHandler(fitLength_, kViewLaidOut);
}

void CDragReorderListContainer::WidgetAdded(CWidget& child) {
    child.SetGesture(Gesture::Drag);
    child.GetDragTracker().axes = DragAlong(axis_);
}

void CDragReorderListContainer::ApplyProperties(const PropertyList& list) {
    CListContainer::ApplyProperties(list);
    if (Layout().orientation != ListOrientation::Unset) {
        axis_ = Layout().orientation == ListOrientation::Vertical ? Axis::Vertical : Axis::Horizontal;
    }
    items_->Configure(axis_, ScaleAlong(axis_, Layout().startOffset), ScaleAlong(axis_, Layout().spacing));
    // Items added before the axis was known still have the old drag direction, so they are set up
    // again.
    for (const Item& item : items_->Items()) {
        if (CWidget* widget = Of(item.view)) WidgetAdded(*widget);
    }
    WidthChanged();
    HeightChanged();
    Panel()->Relayout();
}

// The extra applies only across the scrolling axis. In a vertical list 200 wide, with a horizontal
// inset of 10 and an extra of 6, the content is 200 - 20 + 6 = 186 wide. A widget smaller than its
// insets gives 0, not a negative length.
void CDragReorderListContainer::FitSide(Axis side) {
    const int extra = side == axis_ ? 0 : Layout().crossExtra;
    SetLength(Content(), side, std::max(0, LengthOf(GetView(), side) - 2 * Along(side, Insets()) + extra));
    FitViewport(side);
}

void CDragReorderListContainer::ResetLayout() {
    Panel()->Relayout();
    ScrollTo({});
}

void CDragReorderListContainer::SetValue(SettingValue value) {
    CListContainer::SetValue(std::move(value));
    const auto* order = std::get_if<ItemOrder>(&GetValue());
    if (!order) return;

    std::vector<Item>& items = items_->Items();
    // No item has an id yet, so the value names them in place and nothing moves. If the counts
    // differ, the surplus items or ids are ignored.
    if (GetOrder().empty()) {
        for (size_t i = 0; i < std::min(items.size(), order->size()); ++i) items[i].id = (*order)[i];
        return;
    }
    // Everything before next is already placed. With items 1, 2, 3 and the order 3, 2, the first
    // rotation gives 3, 1, 2 and the second 3, 2, 1. Unlisted items keep their relative order at
    // the end, and an unknown or repeated id is skipped because the search starts at next.
    auto next = items.begin();
    for (const uint16_t id : *order) {
        const auto found = std::find_if(next, items.end(), [id](const Item& item) { return item.id == id; });
        if (found != items.end()) std::rotate(next++, found, found + 1);
    }
    items_->Relink(Panel());
    BroadcastReorderFocus(items_->Views());
}

ItemOrder CDragReorderListContainer::GetOrder() const {
    ItemOrder order;
    for (const Item& item : items_->Items()) {
        if (item.id) order.push_back(*item.id);
    }
    return order;
}

void CDragReorderListContainer::PointerUp(const PointerEvent&) {
    if (!items_->Items().empty()) CommitOrder();
}

// The focus order and the reported ids are both read after the drop, so they reflect the same
// arrangement.
void CDragReorderListContainer::CommitOrder() {
    items_->Drop();
    BroadcastReorderFocus(items_->Views());
    Send({.event = WidgetEvent::Activated, .value = GetOrder()});
}

bool CDragReorderListContainer::Command(UiActionCode action) {
    if (action == UiActionCode::Home || action == UiActionCode::End) return FocusEndOfGroup(action);
    const auto direction = DirectionOf(action);
    // DirectionOf also maps Next to forward, so it is refused here explicitly.
    if (!direction || action == UiActionCode::Next) return false;
    // When this returns false, the move is posted as Up or Down, even for Left or Right in a row,
    // and the key still counts as handled.
    if (!RevealAndFocus(FindNeighbour(*direction), *direction, Motion::Glide)) {
        Post(direction == Direction::Backward ? NotifyCode::Up : NotifyCode::Down);
    }
    return true;
}

void CDragReorderListContainer::Notify(NotifyCode code) {
    const auto key = NavigationKeyOf(code);
    const bool sideways = code == NotifyCode::Left || code == NotifyCode::Right;
    // A row handles Left and Right itself and posts Up and Down; a column does the reverse.
    // FocusLost matches no branch and stops here.
    if (key && code != NotifyCode::Tab && sideways == (axis_ == Axis::Horizontal)) {
        Command(*key);
    } else if (code == NotifyCode::FocusGained) {
        LinkFocusAndSelect();
    } else if (code != NotifyCode::FocusLost) {
        Post(code);
    }
}

}  // namespace foyer
