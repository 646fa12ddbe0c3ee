// CPointerDispatcher: turns raw pointer events into hover, press, drag and click of the views under the pointer.
#pragma once

#include <optional>

#include "gui/input/pointer_listener.h"
#include "gui/view/view.h"

namespace foyer {

class CPointerDispatcher final : public PointerListener {
public:
    static CPointerDispatcher& GetInstance();

    // Where hit tests start.
    CView* GetRoot() const { return root_; }
    void SetRoot(CView* root) { root_ = root; }

    void PointerMove(gfx::Point at) override;
    void LeftDown(gfx::Point at) override;
    void LeftUp(gfx::Point at) override;
    void RightDown(gfx::Point at) override;
    void RightUp(gfx::Point at) override;
    void ThirdButton(gfx::Point at) override;
    void ForgetHover() override { hovered_ = nullptr; }

    // While a view hears that the pointer left it: the view that the pointer moves onto, or null.
    CView* Entering() const { return entering_; }

    // The release that follows makes no click, nor does one that is under way: no press point is kept to measure
    // it from, so that even a release at the top left corner clicks nothing.
    void ForgetPress() {
        press_.reset();
        ++pressesForgotten_;
    }

private:
    Ref<CView> HitTest(gfx::Point at) const;
    void Capture(gfx::Point at);

    WeakView root_;
    WeakView captured_;
    WeakView hovered_;
    CView* entering_ = nullptr;
    std::optional<gfx::Point> press_;
    uint32_t pressesForgotten_ = 0;
};

}  // namespace foyer
