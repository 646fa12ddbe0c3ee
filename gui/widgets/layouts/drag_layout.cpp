#include "gui/widgets/layouts/drag_layout.h"

#include <cstdlib>

#include "gui/widgets/widget.h"

namespace foyer {
namespace {

// Like std::clamp, but an item that does not fit stays at the near limit.
int Between(int value, int near, int far) {
    return std::max(near, std::min(value, far));
}

bool IsHeld(const CView* view) {
    CWidget* widget = CWidget::Of(view);
    return widget && widget->GetDragTracker().IsActive();
}

}  // namespace

void CReorderLayout::ItemAdded(CView*, CView* child) {
    items_.push_back({child, PositionOf(child)});
    child->AddEventHandler(track_, kViewXChanged | kViewYChanged);
}

void CReorderLayout::ItemRemoved(CView*, CView* child) {
    std::erase_if(items_, [child](const Item& item) { return item.view == child; });
    child->RemoveEventHandler(track_);
    if (CWidget* widget = CWidget::Of(child)) widget->SetGesture(Gesture::None);
}

void CReorderLayout::Layout(CView* view) {
    view_ = view;
    AssignSlots(view);
    for (const Item& item : items_) {
        if (item.view->IsVisible() && !IsHeld(item.view)) MoveTo(item.view, item.slot);
    }
}

void CReorderLayout::Relink(CView* view) {
    view->ReorderChildren(Views());
    view->Relayout();
}

// Laid out again, so that each item ends in its slot and none between two, wherever the last move left it.
void CReorderLayout::Drop() {
    if (!view_) return;
    TrackDraggedItem();  // the last move may have come with the release
    Relink(view_);
}

std::vector<CView*> CReorderLayout::Views() const {
    std::vector<CView*> views;
    for (const Item& item : items_) views.push_back(item.view);
    return views;
}

void CReorderLayout::TrackDraggedItem() {
    // A drag raises its item above the others.
    CView* dragged = view_ ? view_->GetLastChild() : nullptr;
    size_t index = std::ranges::find(items_, dragged, &Item::view) - items_.begin();
    if (index == items_.size() || !dragged->IsVisible() || PositionOf(dragged) == items_[index].slot) return;

    const CView::LayoutHold hold(view_);
    MoveTo(dragged, Confine(view_, items_[index]));
    const Edge towards =
        Along(axis_, PositionOf(dragged)) < Along(axis_, items_[index].slot) ? Edge::Leading : Edge::Trailing;
    size_t passed = 0;
    while (passed < items_.size() && PassNeighbour(index, towards)) ++passed;
    if (passed > 0) view_->Relayout();
}

// With the nearest one along the axis, after which all take their slots anew: items of unequal size that only traded
// places would overlap or leave gaps.
bool CReorderLayout::PassNeighbour(size_t& dragged, Edge towards) {
    const int sign = towards == Edge::Leading ? -1 : 1;
    const gfx::Point home = items_[dragged].slot;
    const auto distance = [&](const Item& item) {
        return std::pair{sign * Along(axis_, item.slot - home), std::abs(Along(Across(axis_), item.slot - home))};
    };
    Item* neighbour = nullptr;
    for (Item& item : items_) {
        if (!item.view->IsVisible() || distance(item).first <= 0) continue;
        if (!neighbour || distance(item) < distance(*neighbour)) neighbour = &item;
    }
    if (!neighbour) return false;

    const CView* view = items_[dragged].view;
    const int front = Along(axis_, PositionOf(view)) + (towards == Edge::Trailing ? LengthOf(view, axis_) : 0);
    const int middle = Along(axis_, neighbour->slot) + LengthOf(neighbour->view, axis_) / 2;
    if (sign * (front - middle) < 0) return false;

    std::swap(items_[dragged], *neighbour);
    dragged = neighbour - items_.data();
    AssignSlots(view_);
    return true;
}

void CDragLayout::FlowLayoutItems(const CView* view) {
    gfx::Point next{spacing_.left, spacing_.top};
    int rowHeight = 0;
    for (Item& item : items_) {
        if (!item.view->IsVisible()) continue;
        const int advance = item.view->GetWidth() + spacing_.column;
        // A row's first item stays on it even when too wide: wrapping it would only leave an empty row above.
        if (next.x > spacing_.left && next.x + advance > view->GetWidth()) {
            next = {spacing_.left, next.y + rowHeight + spacing_.row};
            rowHeight = 0;
        }
        item.slot = next;
        next.x += advance;
        rowHeight = std::max(rowHeight, item.view->GetHeight());
    }
}

gfx::Point CDragLayout::Confine(const CView* view, const Item& item) const {
    return {Between(item.view->GetX(), spacing_.left, view->GetWidth() - spacing_.left - item.view->GetWidth()),
            Between(item.view->GetY(), spacing_.top, view->GetHeight() - spacing_.top - item.view->GetHeight())};
}

void CDragScrollLayout::Configure(Axis axis, int startOffset, int spacing) {
    axis_ = axis;
    startOffset_ = startOffset;
    spacing_ = spacing;
}

void CDragScrollLayout::StackItemsAlongAxis() {
    int next = startOffset_;
    contentLength_ = 0;
    for (Item& item : items_) {
        if (!item.view->IsVisible()) continue;
        item.slot = WithAlong(axis_, PositionOf(item.view), next);
        contentLength_ = next + LengthOf(item.view, axis_) + startOffset_;
        next += LengthOf(item.view, axis_) + spacing_;
    }
}

gfx::Point CDragScrollLayout::Confine(const CView*, const Item& item) const {
    const int last = contentLength_ - startOffset_ - LengthOf(item.view, axis_);
    return WithAlong(axis_, PositionOf(item.view), Between(Along(axis_, PositionOf(item.view)), startOffset_, last));
}

}  // namespace foyer
