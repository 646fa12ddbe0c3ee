// WeakView: a pointer to a view that somebody else owns. It turns null when the view is destroyed.
#pragma once

#include "base/ref.h"

namespace foyer {

class CView;

class WeakView {
public:
    WeakView() = default;
    WeakView(CView* view);

    CView* Get() const { return cell_ ? cell_->view : nullptr; }
    operator CView*() const { return Get(); }
    CView* operator->() const { return Get(); }

private:
    friend class CView;

    struct Cell final : RefCounted {
        CView* view = nullptr;
    };
    Ref<Cell> cell_;
};

}  // namespace foyer
