// CRenderManager: owns the picture of the whole screen, and brings it and the display up to date.
#pragma once

#include "gui/frame_listener.h"
#include "gui/gfx/bitmap.h"
#include "gui/render/compositor.h"
#include "gui/render/dirty_region.h"
#include "gui/view/view.h"

namespace foyer {

class CRenderManager final : public FrameListener {
public:
    static CRenderManager& GetInstance();

    // Shows the tree under `root`, whose size is the screen's. False when there is no memory for the picture.
    bool Attach(CView* root, CView* cursorView, CView* tooltipView);
    void Detach();

    CView* GetRootView() const { return root_; }
    CView* GetCursorView() const { return cursorView_; }
    CView* GetTooltipView() const { return tooltipView_; }
    // The current page, which gets the keys while nothing has the focus.
    CView* GetPageView() const { return pageView_; }
    void SetPageView(CView* view) { pageView_ = view; }
    const gfx::Rect& GetScreenBounds() const { return screenBounds_; }
    // The last composed picture; null while detached.
    const gfx::Bitmap* GetScreenBitmap() const { return screen_.Get(); }

    // The view draws again at the next full repaint.
    void InvalidateAll(CView* view);
    // The view's area is composed and sent to the display at the next partial repaint.
    void InvalidateView(CView* view) { view->Invalidate(); }
    void InvalidateArea(const gfx::Rect& area);
    // For when another program has drawn on the display.
    void InvalidateScreen() { InvalidateArea(screenBounds_); }

    void OnFrame(FrameKind kind) override;

private:
    CRenderManager();
    void Present();

    CView* root_ = nullptr;
    WeakView cursorView_;
    WeakView tooltipView_;
    WeakView pageView_;
    gfx::Rect screenBounds_;
    Ref<gfx::Bitmap> screen_;
    DirtyRegion dirty_;
    Compositor compositor_;
};

}  // namespace foyer
