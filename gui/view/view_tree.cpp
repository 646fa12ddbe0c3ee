// A view's place in the tree: its children, their order, and its end.
#include "gui/view/view.h"

namespace foyer {

CView::CView() = default;

CView::~CView() {
    const auto forgetWeakViews = [this] {
        if (weakCell_) weakCell_->view = nullptr;
    };
    forgetWeakViews();
    layout_ = nullptr;
    // The component goes first, while the parts that it points to are still there.
    listener_.reset();
    // One at a time: left to themselves, the siblings would destroy each other recursively.
    while (lastChild_) Unlink(lastChild_);
    forgetWeakViews();  // in case the component made the first one on its way out
}

void CView::Link(Ref<CView> child, CView* after) {
    Ref<CView>& slot = after ? after->nextSibling_ : firstChild_;
    (slot ? slot->previousSibling_ : lastChild_) = child.Get();
    child->parent_ = this;
    child->previousSibling_ = after;
    child->nextSibling_ = std::move(slot);
    slot = std::move(child);
}

Ref<CView> CView::Unlink(CView* child) {
    Ref<CView> owned = child;
    (child->nextSibling_ ? child->nextSibling_->previousSibling_ : lastChild_) = child->previousSibling_;
    (child->previousSibling_ ? child->previousSibling_->nextSibling_ : firstChild_) = std::move(child->nextSibling_);
    child->previousSibling_ = nullptr;
    child->parent_ = nullptr;
    return owned;
}

CView* CView::AddView() {
    const Ref<CView> child = MakeRef<CView>();
    child->foregroundColour_ = foregroundColour_;
    AddChild(child.Get());
    return child.Get();
}

void CView::AddChild(CView* child) {
    const Ref protect(child);
    child->RemoveFromParent();  // linked into two trees, it would be drawn and released by both
    Link(protect, lastChild_);
    if (!child->anchor_ && !child->ignoreChildOrigin_) child->anchor_ = childOrigin_;
    child->UpdateAbsolutePosition();
    child->InvalidateSubtree();
    // What became dirty outside the tree has been passed over by the repaints since.
    if (child->dirty_ || child->firstChild_) child->Redraw();
}

void CView::NotifyChildAdded(CView* child) {
    if (!layout_) return;
    layout_->ItemAdded(this, child);
    Relayout();
}

void CView::RemoveChild(CView* child) {
    if (!child || child->parent_ != this) return;
    const Ref protect(this);
    child->InvalidateSubtree();
    const Ref<CView> removed = Unlink(child);
    removed->anchor_ = nullptr;
    if (!layout_) return;
    layout_->ItemRemoved(this, child);
    Relayout();
}

void CView::RemoveAllChildren() {
    const LayoutHold hold(this);
    while (lastChild_) RemoveChild(lastChild_);
}

void CView::RemoveFromParent() {
    if (parent_) parent_->RemoveChild(this);
}

std::vector<Ref<CView>> CView::Children() const {
    std::vector<Ref<CView>> children;
    for (CView* child = GetFirstChild(); child; child = child->GetNextSibling()) children.emplace_back(child);
    return children;
}

bool CView::IsWithin(const CView* ancestor) const {
    for (const CView* view = this; view; view = view->parent_) {
        if (view == ancestor) return true;
    }
    return false;
}

CView* CView::FindByTag(uint32_t tag) {
    if (tag_ == tag) return this;
    for (CView* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        if (CView* found = child->FindByTag(tag)) return found;
    }
    return nullptr;
}

void CView::MoveChildAfter(CView* child, CView* sibling) {
    if (!child || child->parent_ != this || (sibling && sibling->parent_ != this)) return;
    if (child == sibling || child->previousSibling_ == sibling) return;
    Link(Unlink(child), sibling);
    child->InvalidateSubtree();
}

void CView::MoveChildToTop(CView* child) {
    MoveChildAfter(child, lastChild_);
}

void CView::MoveChildToBottom(CView* child) {
    MoveChildAfter(child, nullptr);
}

void CView::ReorderChildren(std::span<CView* const> order) {
    CView* previous = nullptr;
    for (CView* child : order) {
        if (!child || child->parent_ != this) continue;
        MoveChildAfter(child, previous);
        previous = child;
    }
}

void CView::BringToFront() {
    if (parent_) parent_->MoveChildToTop(this);
    FireEvent(kViewBroughtToFront);
}

void CView::SendToBack() {
    if (parent_) parent_->MoveChildToBottom(this);
}

}  // namespace foyer
