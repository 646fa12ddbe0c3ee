#include "gui/widgets/layouts/stack_layout.h"

#include "base/scope_exit.h"

namespace foyer {

void CStackLayout::Layout(CView*) {
    int next = startOffset_;
    contentEnd_ = 0;
    for (CView* item : items_) {
        if (!item->IsVisible() || item->IsExcludedFromLayout()) continue;
        const gfx::Point position = WithAlong(axis_, PositionOf(item), next);
        MoveTo(item, indent_ ? WithAlong(Across(axis_), position, *indent_) : position);
        contentEnd_ = next + LengthOf(item, axis_);
        next = contentEnd_ + spacing_;
    }
}

void CDeferredStackLayout::Layout(CView* view) {
    if (arranging_) return;
    view_ = view;
    arrange_.MarkPending();
}

void CDeferredStackLayout::Arrange() {
    const Ref<CView> view = view_.Get();
    if (!view) return;
    const ScopedValue arranging(arranging_, true);
    CStackLayout::Layout(view.Get());
    SetLength(view.Get(), axis_, ContentEnd());
}

}  // namespace foyer
