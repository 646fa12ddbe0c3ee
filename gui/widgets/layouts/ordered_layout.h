// The base of the layouts that keep their own order of the children, so that raising one above the others (for its
// drop-down, or to drag it) does not move it. A plain child view counts once NotifyChildAdded() has named it.
#pragma once

#include <vector>

#include "gui/view/view.h"

namespace foyer {

class COrderedLayout : public CLayout {
public:
    void ItemAdded(CView*, CView* child) override { AddItem(child); }
    void ItemRemoved(CView*, CView* child) override { std::erase(items_, child); }
    void Relink(CView* view) override {
        view->ReorderChildren(items_);
        view->Relayout();
    }

    // Last in the order.
    void AddItem(CView* child) { items_.push_back(child); }
    const std::vector<CView*>& Items() const { return items_; }

protected:
    std::vector<CView*> items_;
};

}  // namespace foyer
