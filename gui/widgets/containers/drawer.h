// CDrawerContainer: a panel that slides in from the right when the pointer touches its top right corner, and out again
// when the pointer leaves it to the left. After that it stays hidden until its owner shows it.
#pragma once

#include "gui/widgets/containers/container.h"
#include "gui/widgets/layouts/stack_layout.h"

namespace foyer {

class CDrawerContainer final : public CPanelContainer {
public:
    static constexpr KindKey kKind{"CDrawerContainer"};

    explicit CDrawerContainer(CView* parent);

    bool IsOpen() const { return open_; }

    void ApplyProperties(const PropertyList& list) override;
    void PointerEnter(const PointerEvent& event) override;
    void PointerLeave(const PointerEvent&) override { CloseIfLeft(); }
    bool Command(UiActionCode action) override;
    void Notify(NotifyCode code) override;

private:
    CView* Backdrop() const override { return Panel(); }
    gfx::Point PointerInView() const;
    void CloseIfLeft();
    void Slide(bool open);
    void SetDrawerItemsFocusable(bool focusable);
    void SlideEnded();

    Ref<CStackLayout> items_;
    std::optional<gfx::Point> home_;
    bool open_ = false;
    PositionTween slide_;
};

}  // namespace foyer
