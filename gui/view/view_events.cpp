// A view's input: hit testing, the search for the focus, and the delivery of events. A view holds a reference to
// itself while its component runs, since that may remove it.
#include "gui/view/view.h"

namespace foyer {

CView* CView::HitTest(int x, int y, bool pointerTargetsOnly) {
    if (!visible_) return nullptr;
    const bool inside = Contains(x, y);
    if (inside || !clipChildren_) {
        for (CView* child = lastChild_; child; child = child->previousSibling_) {
            CView* hit = child->HitTest(x, y, pointerTargetsOnly);
            if (hit && (hit->pointerTarget_ || !pointerTargetsOnly)) return hit;
        }
    }
    return inside ? this : nullptr;
}

CView* CView::FindFocusableForward(CView* start) {
    return FindFocusable(start, /*forward=*/true);
}

CView* CView::FindFocusableBackward(CView* start) {
    return FindFocusable(start, /*forward=*/false);
}

CView* CView::FindFocusable(CView* start, bool forward) {
    for (CView* view = start; view; view = forward ? view->GetNextSibling() : view->previousSibling_) {
        if (!view->visible_) continue;
        if (view->listener_ && view->focusable_ && view->focusEnabled_) return view;
        if (CView* found = FindFocusable(view->LinkedDescendant(), forward)) return found;
        if (CView* found = FindFocusable(forward ? view->GetFirstChild() : view->lastChild_, forward)) return found;
    }
    return nullptr;
}

// Only links that lead down the tree are followed, so that no chain of them can be a circle.
CView* CView::LinkedDescendant() const {
    CView* link = focusLink_;
    return link && link != this && link->IsWithin(this) ? link : nullptr;
}

void CView::SelectLinkedView() {
    if (!selectLinked_) return;
    const auto mark = [](const Ref<CView>& view, bool selected) {
        if (!view) return;
        view->selected_ = selected;
        if (view->listener_) view->listener_->SelectedChanged();
    };
    const Ref protect(this);
    mark(std::exchange(selectedLink_, nullptr).Get(), false);

    CView* last = LinkedDescendant();
    while (last && last->LinkedDescendant()) last = last->LinkedDescendant();
    selectedLink_ = last;
    mark(last, true);
}

CView* CView::NearestWithListener() {
    CView* view = this;
    while (view && !view->listener_) view = view->parent_;
    return view;
}

template <typename... Parameters, typename... Arguments>
void CView::Deliver(CView* to, void (CControl::*handler)(Parameters...), const Arguments&... arguments) {
    const Ref protect(to);
    if (to && to->listener_) (*to->listener_.*handler)(arguments...);
}

void CView::PointerDown(const PointerEvent& event) {
    Deliver(NearestWithListener(), &CControl::PointerDown, event);
}

void CView::PointerUp(const PointerEvent& event) {
    Deliver(NearestWithListener(), &CControl::PointerUp, event);
}

void CView::OutsideRelease(const PointerEvent& event) {
    Deliver(NearestWithListener(), &CControl::OutsideRelease, event);
}

void CView::PointerEnter(const PointerEvent& event) {
    Deliver(NearestWithListener(), &CControl::PointerEnter, event);
}

void CView::PointerLeave(const PointerEvent& event) {
    Deliver(NearestWithListener(), &CControl::PointerLeave, event);
}

void CView::Click(const PointerEvent& event) {
    Deliver(this, &CControl::Click, event);
}

void CView::ThirdButton(const PointerEvent& event) {
    Deliver(this, &CControl::ThirdButton, event);
}

void CView::DragMove(const PointerEvent& event) {
    Deliver(this, &CControl::DragMove, event);
}

void CView::FocusGained() {
    Deliver(this, &CControl::FocusGained);
}

void CView::FocusLost() {
    Deliver(this, &CControl::FocusLost);
}

void CView::OnTimer() {
    Deliver(this, &CControl::OnTimer);
}

void CView::Notify(NotifyCode code) {
    Deliver(this, &CControl::Notify, code);
}

bool CView::Command(UiActionCode action) {
    const Ref protect(this);
    return listener_ && listener_->Command(action);
}

void CView::NotifyTree(NotifyCode code) {
    const Ref protect(this);
    Notify(code);
    for (const Ref<CView>& child : Children()) child->NotifyTree(code);
}

void CView::NotifyAncestor(NotifyCode code) {
    if (parent_) Deliver(parent_->NearestWithListener(), &CControl::Notify, code);
}

void CView::AddEventHandler(CDeferredHandler& handler, ViewEvents mask) {
    std::erase_if(handlers_, [](const Subscription& entry) { return !entry.task->invoke; });
    handlers_.push_back({handler.task_, mask});
}

void CView::RemoveEventHandler(CDeferredHandler& handler) {
    std::erase_if(handlers_, [&handler](const Subscription& entry) { return entry.task == handler.task_; });
}

void CView::FireEvent(ViewEvents event) {
    for (const Subscription& entry : handlers_) {
        if ((entry.mask & event) != 0) entry.task->MarkPending();
    }
}

}  // namespace foyer
