// CLayout: places the children of a view. Parameters such as spacing are setters of the concrete classes.
#pragma once

#include "base/ref.h"

namespace foyer {

class CView;

class CLayout : public RefCounted {
public:
    ~CLayout() override = default;

    // Only ever called through CView::Relayout(), which keeps the children's moves from calling it again.
    virtual void Layout(CView* view) = 0;

    // Bookkeeping only: the view lays itself out after each. A removed child is still alive during the call.
    virtual void ItemAdded(CView* /*view*/, CView* /*child*/) {}
    virtual void ItemRemoved(CView* /*view*/, CView* /*child*/) {}

    // Puts the children back into the layout's own order (CView::ReorderChildren), and lays them out.
    virtual void Relink(CView* /*view*/) {}
};

}  // namespace foyer
