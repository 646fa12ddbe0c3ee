// A view's position and size: anchors, alignment, layout and automatic size.
#include <algorithm>

#include "gui/gui_state.h"
#include "gui/render/render_manager.h"
#include "gui/view/view.h"

namespace foyer {
namespace {

int AlignedPosition(Alignment alignment, int position, int size, int parentSize, int margin) {
    switch (alignment) {
    case Alignment::Start: return margin;
    case Alignment::Centre: return (parentSize - size) / 2;
    case Alignment::End: return parentSize - margin - size;
    case Alignment::None: break;
    }
    return position;
}

int ShiftInto(int start, int end, int limitStart, int limitEnd) {
    return start < limitStart ? limitStart - start : std::min(limitEnd - end, 0);
}

}  // namespace

bool CView::IsOnScreen() const {
    return GetBounds().Intersects(CRenderManager::GetInstance().GetScreenBounds());
}

CView* CView::GetAnchor() const {
    return anchor_ ? anchor_.Get() : parent_;
}

void CView::SetAnchor(CView* anchor) {
    InvalidateSubtree();
    anchor_ = anchor;
    UpdateAbsolutePosition();
    InvalidateSubtree();
}

void CView::UpdateAbsolutePosition() {
    const CView* anchor = GetAnchor();
    absolute_ = anchor ? anchor->absolute_ + position_ : position_;
    // Crossing the screen's edge frees the pixels, or calls for them again.
    if (visible_ && culled_ != IsOffscreen()) CGuiState::GetInstance().RequestFrame(FrameKind::FullRepaint);
    for (CView* child = GetFirstChild(); child; child = child->GetNextSibling()) child->UpdateAbsolutePosition();
}

void CView::SetPosition(int x, int y) {
    const gfx::Point old = position_;
    // Nothing moved, so no event: a layout run again would otherwise wake every handler of every child at each pass.
    if (old == gfx::Point{x, y}) return;
    const Ref protect(this);
    InvalidateSubtree();
    position_ = {x, y};
    UpdateAbsolutePosition();
    InvalidateSubtree();

    if (x != old.x) {
        FireEvent(kViewXChanged);
        if (listener_) listener_->XChanged();
    }
    if (y != old.y) {
        FireEvent(kViewYChanged);
        if (listener_) listener_->YChanged();
    }
    if (parent_) parent_->AutoSizeAndRelayout(/*relayout=*/!excludedFromLayout_);
}

void CView::SetWidth(int width) {
    Resize(width_, width, kViewWidthChanged, &CControl::WidthChanged);
}

void CView::SetHeight(int height) {
    Resize(height_, height, kViewHeightChanged, &CControl::HeightChanged);
}

void CView::SetSize(int width, int height) {
    SetWidth(width);
    SetHeight(height);
}

void CView::SetBounds(int x, int y, int width, int height) {
    SetPosition(x, y);
    SetSize(width, height);
}

void CView::Resize(int& side, int value, ViewEvents event, void (CControl::*changed)()) {
    const Ref protect(this);
    const bool differs = side != value;
    if (differs) {  // the same size again fires no event, as the same place does not
        InvalidateSubtree();
        side = value;
        surface_.Discard();
        subtreeCache_ = nullptr;
        InvalidateSubtree();
        Redraw();
        if (layout_) RequestLayout(/*layOut=*/true, /*fitChildren=*/false);
        FireEvent(event);
    }
    Align();
    if (listener_) (*listener_.*changed)();
    if (differs && parent_) parent_->AutoSizeAndRelayout(/*relayout=*/!excludedFromLayout_);
    if (keepInside_) KeepInside();
}

void CView::SetHorizontalAlignment(Alignment alignment) {
    horizontalAlignment_ = alignment;
    Align();
}

void CView::SetVerticalAlignment(Alignment alignment) {
    verticalAlignment_ = alignment;
    Align();
}

void CView::Align() {
    if (parent_) {
        SetPosition(AlignedPosition(horizontalAlignment_, position_.x, width_, parent_->width_, margin_.x),
                    AlignedPosition(verticalAlignment_, position_.y, height_, parent_->height_, margin_.y));
    }
    for (Ref<CView> child = firstChild_; child; child = child->nextSibling_) child->Align();
}

CView* CView::FindClipAncestor() const {
    for (CView* view = parent_; view; view = view->parent_) {
        if (view->clipChildren_) return view;
    }
    return CRenderManager::GetInstance().GetRootView();
}

void CView::KeepInside() {
    const CView* ancestor = FindClipAncestor();
    if (!ancestor) return;
    const gfx::Rect own = GetBounds();
    const gfx::Rect limit = ancestor->GetBounds();
    SetPosition(position_.x + ShiftInto(own.left, own.right, limit.left, limit.right),
                position_.y + ShiftInto(own.top, own.bottom, limit.top, limit.bottom));
}

void CView::SetLayout(Ref<CLayout> layout) {
    layout_ = std::move(layout);  // the old one is released: nothing else is left holding it
    Relayout();
}

void CView::Relayout() {
    RequestLayout(/*layOut=*/true, /*fitChildren=*/layout_ != nullptr);
}

void CView::AutoSize() {
    RequestLayout(/*layOut=*/false, /*fitChildren=*/true);
}

void CView::AutoSizeAndRelayout(bool relayout) {
    RequestLayout(/*layOut=*/relayout, /*fitChildren=*/true);
}

// Each child that a layout moves asks for the layout again. Those requests only leave a mark, and one more pass
// answers them all, so that n children cost a few passes and no stack.
void CView::RequestLayout(bool layOut, bool fitChildren) {
    constexpr int kMaxPasses = 4;
    layoutWanted_ |= layOut;
    autoSizeWanted_ |= fitChildren;
    if (layoutHolds_ > 0) return;

    const Ref protect(this);
    ++layoutHolds_;
    for (int pass = 0; pass < kMaxPasses && (layoutWanted_ || autoSizeWanted_); ++pass) {
        if (std::exchange(layoutWanted_, false)) {
            if (const Ref<CLayout> layout = layout_) layout->Layout(this);
            FireEvent(kViewLaidOut);
        }
        if (std::exchange(autoSizeWanted_, false)) FitChildren();
    }
    layoutWanted_ = autoSizeWanted_ = false;
    --layoutHolds_;
}

void CView::FitChildren() {
    const bool fitWidth = autoSize_ || autoWidth_;
    const bool fitHeight = autoSize_ || autoHeight_;
    if (!fitWidth && !fitHeight) return;

    gfx::Point extent;
    for (const CView* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        if (!child->visible_) continue;
        extent.x = std::max(extent.x, child->position_.x + child->width_);
        extent.y = std::max(extent.y, child->position_.y + child->height_);
    }
    // A child that fills the view must not make it grow by its padding.
    if (fitWidth && extent.x != width_ && extent.x + horizontalPadding_ != width_) {
        SetWidth(extent.x + horizontalPadding_);
    }
    if (fitHeight && extent.y != height_) SetHeight(extent.y);
}

CView::LayoutHold::LayoutHold(CView* view) : view_(view) {
    if (view_) ++view_->layoutHolds_;
}

CView::LayoutHold::~LayoutHold() {
    if (!view_) return;
    --view_->layoutHolds_;
    view_->RequestLayout(/*layOut=*/false, /*fitChildren=*/false);  // whatever was asked for meanwhile
}

}  // namespace foyer
