#include "gui/view/control.h"

#include "gui/view/view.h"

namespace foyer {
namespace {

void Bubble(const CView& view, void (CView::*handler)(const PointerEvent&), const PointerEvent& event) {
    if (CView* parent = view.GetParent()) (parent->*handler)(event);
}

}  // namespace

CControl::CControl(CView* parent) : view_(parent->AddView()) {
    view_->listener_.reset(this);
    view_->SetHasContent(true);
    view_->Redraw();
    parent->NotifyChildAdded(view_);
}

void CControl::AddRef() const {
    view_->AddRef();
}

void CControl::Release() const {
    view_->Release();
}

void CControl::PointerDown(const PointerEvent& event) {
    Bubble(*view_, &CView::PointerDown, event);
}

void CControl::PointerUp(const PointerEvent& event) {
    Bubble(*view_, &CView::PointerUp, event);
}

void CControl::OutsideRelease(const PointerEvent& event) {
    Bubble(*view_, &CView::OutsideRelease, event);
}

void CControl::Click(const PointerEvent& event) {
    Bubble(*view_, &CView::Click, event);
}

void CControl::ThirdButton(const PointerEvent& event) {
    Bubble(*view_, &CView::ThirdButton, event);
}

void CControl::PointerEnter(const PointerEvent& event) {
    Bubble(*view_, &CView::PointerEnter, event);
}

void CControl::PointerLeave(const PointerEvent& event) {
    Bubble(*view_, &CView::PointerLeave, event);
}

}  // namespace foyer
