#include "gui/widgets/layouts/field_layout.h"

#include "gui/widgets/widget.h"

namespace foyer {
namespace {

// Of the right-aligned packing.
constexpr int kRightMargin = 10;
constexpr int kRightGap = 15;

gfx::Rect AreaAt(const CView* child, int x, int y) {
    return gfx::Rect::FromSize(x, y, child->GetWidth(), child->GetHeight());
}

gfx::Rect AreaOf(const CView* child) {
    return AreaAt(child, child->GetX(), child->GetY());
}

// Lets `dodge` move the area past whatever it overlaps until it is free. Bounded, since with negative spacings it may
// never be.
template <typename Dodge>
gfx::Rect FindRoom(gfx::Rect area, std::span<const gfx::Rect> taken, Dodge dodge) {
    for (size_t tries = taken.size() * (taken.size() + 1); tries > 0; --tries) {
        const auto obstacle =
            std::ranges::find_if(taken, [&](const gfx::Rect& other) { return area.Intersects(other); });
        if (obstacle == taken.end()) break;
        area = dodge(area, *obstacle);
    }
    return area;
}

}  // namespace

FlowSpacing FlowSpacing::Scaled(const LayoutParameters& design) {
    return {ScaleX(design.leftMargin), ScaleY(design.topMargin), ScaleX(design.columnSpacing),
            ScaleY(design.rowSpacing)};
}

void CDateTimeFieldLayout::Layout(CView* view) {
    std::vector<CView*> loose;
    std::vector<gfx::Rect> taken;
    for (CView* child : items_) {
        child->IsExcludedFromLayout() ? taken.push_back(AreaOf(child)) : loose.push_back(child);
    }
    if (rightAligned_) {
        std::ranges::reverse(loose);
        std::ranges::reverse(taken);
    }

    const size_t fixed = taken.size();
    int overhang = 0;
    for (const CView* child : loose) {
        taken.push_back(rightAligned_ ? PlaceFromRight(view, child, taken) : PlaceFromLeft(view, child, taken));
        // Packing upwards from the bottom edge puts a further line below that edge, however tall the view grows.
        if (rightAligned_) overhang = std::max(overhang, taken.back().bottom - view->GetHeight());
    }
    for (size_t i = 0; i < loose.size(); ++i) MoveTo(loose[i], taken[fixed + i].Origin() - gfx::Point{0, overhang});
    contentHeight_ = Measure();
}

gfx::Rect CDateTimeFieldLayout::PlaceFromLeft(const CView* view, const CView* child,
                                              std::span<const gfx::Rect> taken) const {
    return FindRoom(
        AreaAt(child, spacing_.left, spacing_.top), taken, [&](const gfx::Rect& area, const gfx::Rect& obstacle) {
            const gfx::Rect beside = AreaAt(child, obstacle.right + spacing_.column, area.top);
            return beside.right <= view->GetWidth() ? beside
                                                    : AreaAt(child, spacing_.left, obstacle.bottom + spacing_.row);
        });
}

gfx::Rect CDateTimeFieldLayout::PlaceFromRight(const CView* view, const CView* child,
                                               std::span<const gfx::Rect> taken) const {
    const gfx::Rect corner =
        AreaAt(child, view->GetWidth() - child->GetWidth() - kRightMargin, view->GetHeight() - child->GetHeight());
    return FindRoom(corner, taken, [&](const gfx::Rect& area, const gfx::Rect& obstacle) {
        const gfx::Rect beside = AreaAt(child, obstacle.left - child->GetWidth() - kRightGap, area.top);
        return beside.left >= 0 ? beside : AreaAt(child, spacing_.left, obstacle.bottom + spacing_.row);
    });
}

int CDateTimeFieldLayout::Measure() const {
    gfx::Rect extent;
    for (const CView* child : items_) {
        if (!child->IsVisible()) break;
        extent = extent.Union(AreaOf(child));
    }
    return extent.IsEmpty() ? 0 : extent.Height() + 2 * spacing_.top;
}

}  // namespace foyer
