// CWidgetBase: a component with a frame, an inner content view and the pointer gestures.
#pragma once

#include "gui/widgets/axis.h"
#include "gui/widgets/motion/kinetic_scroll.h"

namespace foyer {

// What a press on the widget starts.
enum class Gesture { None, Drag, Resize, Kinetic };

// The view's shadow, border and background-fill flags say which parts are drawn.
struct WidgetFrame {
    Colour fill = 0;
    Colour border = 0;
    Colour shadow = gfx::kBlack;
    int cornerRadius = 0;
    int shadowSize = 3;  // also the frame's distance from the view's edges
};

class CWidgetBase : public CControl {
public:
    explicit CWidgetBase(CView* parent);

    Gesture GetGesture() const { return gesture_; }
    void SetGesture(Gesture gesture) { gesture_ = gesture; }
    DragTracker& GetDragTracker() { return kinetic_.drag; }
    KineticScrollModel& GetKineticScroll() { return kinetic_; }
    ResizeTracker& GetResizeTracker() { return resize_; }

    void Draw(gfx::Canvas& canvas) override { DrawWidgetFrame(canvas); }
    // A gesture keeps the press and the release to itself, but a drag passes the release on to the parent.
    void PointerDown(const PointerEvent& event) override;
    void PointerUp(const PointerEvent& event) override;
    // The content view takes the widget's size less twice the insets.
    void WidthChanged() override;
    void HeightChanged() override;

protected:
    void DrawWidgetFrame(gfx::Canvas& canvas) const;
    // Repaints for each colour that is set and new.
    void ShowFrameColours(Colour border, Colour fill);

    // Where a subclass puts its parts. It clips them.
    CView* Content() const { return content_; }
    gfx::Point Insets() const { return insets_; }
    void SetInsets(gfx::Point insets);

    WidgetFrame frame_;

private:
    CView* content_;
    gfx::Point insets_;
    Gesture gesture_ = Gesture::None;
    KineticScrollModel kinetic_{DragAxes::Both};  // its tracker serves the plain drag too
    ResizeTracker resize_;
};

}  // namespace foyer
