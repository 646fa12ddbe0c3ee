// CScrollView: a viewport onto a larger view, which the pointer drags and flings. A vertical one shows a thumb.
#pragma once

#include "gui/view/view.h"
#include "gui/widgets/motion/kinetic_scroll.h"

namespace foyer {

class CScrollView final : public CControl {
public:
    CScrollView(CView* parent, DragAxes orientation);

    // A child of this component's view. Its owner may also scroll it by setting its position.
    void SetContent(CView* content);
    CView* GetContent() const { return model_.drag.view; }
    void StopFling() { model_.StopFling(); }

    // In the viewport; empty when all the content shows.
    gfx::Rect ThumbArea() const;

    void PointerDown(const PointerEvent& event) override;
    void PointerUp(const PointerEvent& event) override;
    void WidthChanged() override { update_.MarkPending(); }
    void HeightChanged() override { update_.MarkPending(); }
    void Notify(NotifyCode code) override;

private:
    void UpdateLimits();
    void PlaceThumb();

    KineticScrollModel model_;
    // A view of its own, so that scrolling redraws nothing and the rows cannot cover it.
    CView* thumb_;
    CDeferredHandler update_;
};

}  // namespace foyer
