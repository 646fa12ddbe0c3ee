// CDateTimeFieldLayout: packs a few fields side by side, and starts a new line where one does not fit. It serves the
// date and time editors and the question rows. Children that are excluded from layout stay put and are packed around.
#pragma once

#include "gui/widgets/layouts/ordered_layout.h"

namespace foyer {

struct LayoutParameters;

// In screen pixels.
struct FlowSpacing {
    int left = 0, top = 0, column = 0, row = 0;

    static FlowSpacing Scaled(const LayoutParameters& design);
};

// After a setter, call Relayout() on the view.
class CDateTimeFieldLayout final : public COrderedLayout {
public:
    void SetSpacing(const FlowSpacing& spacing) { spacing_ = spacing; }
    // Packs from the bottom right corner, the last child first.
    void SetRightAligned(bool on) { rightAligned_ = on; }

    void Layout(CView* view) override;

    // Of the children before the first hidden one, with the top margin above and below.
    int ContentHeight() const { return contentHeight_; }

private:
    gfx::Rect PlaceFromLeft(const CView* view, const CView* child, std::span<const gfx::Rect> taken) const;
    gfx::Rect PlaceFromRight(const CView* view, const CView* child, std::span<const gfx::Rect> taken) const;
    int Measure() const;

    FlowSpacing spacing_;
    bool rightAligned_ = false;
    int contentHeight_ = 0;
};

}  // namespace foyer
