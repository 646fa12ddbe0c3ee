/*
 * Every weak pointer to a view shares one cell, made on first use and cleared by the view's
 * destructor.
 */
#include "gui/view/weak_view.h"

#include "gui/view/view.h"

namespace foyer {

WeakView::WeakView(CView* view) {
    if (!view) return;
    if (!view->weakCell_) {
        view->weakCell_ = MakeRef<Cell>();
        view->weakCell_->view = view;
    }
    cell_ = view->weakCell_;
}

}  // namespace foyer
