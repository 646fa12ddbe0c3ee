// COverlayCanvas: the window around another driver's on-screen keyboard. The user drags it by its frame.
#pragma once

#include "base/bytes.h"
#include "foyer/overlay.h"
#include "gui/widgets/widget.h"

namespace foyer {

class COverlayCanvas final : public CWidget {
public:
    static constexpr KindKey kKind{"COverlayCanvas"};

    COverlayCanvas(CView* parent, OverlayProtocol& overlay);

    // Whether the view is a canvas or a part of one.
    static bool Holds(const CView* view);

    // Takes the component's place and size, and shows these pixels; or, without any, those that the component has.
    void SyncWithOverlay(std::optional<Bytes> pixels = std::nullopt);
    // Meanwhile the component must not get the pointer.
    bool IsDragging() const { return GetGesture() == Gesture::Drag; }
    CView* GetContentView() const override { return pixelView_; }

    void PointerDown(const PointerEvent& event) override;
    void PointerUp(const PointerEvent& event) override;
    void PointerEnter(const PointerEvent&) override {}
    void PointerLeave(const PointerEvent&) override {}
    void WidthChanged() override;
    void HeightChanged() override;

private:
    void PlacePixels();
    void ShowPixels(Bytes pixels);

    OverlayProtocol& overlay_;
    CView* const pixelView_;
    int titleHeight_;
};

}  // namespace foyer
