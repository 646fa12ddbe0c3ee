// Geometry along either axis, so that rows and columns share their code.
#pragma once

#include "gui/view/view.h"
#include "gui/widgets/design_scale.h"

namespace foyer {

enum class Axis { Horizontal, Vertical };

// Left or top, and right or bottom.
enum class Edge { Leading, Trailing };

constexpr Axis Across(Axis axis) {
    return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
}

constexpr int Along(Axis axis, gfx::Point point) {
    return axis == Axis::Horizontal ? point.x : point.y;
}

constexpr gfx::Point WithAlong(Axis axis, gfx::Point point, int value) {
    return axis == Axis::Horizontal ? gfx::Point{value, point.y} : gfx::Point{point.x, value};
}

constexpr int EdgeOf(const gfx::Rect& rect, Axis axis, Edge edge) {
    return Along(axis, edge == Edge::Leading ? rect.Origin() : gfx::Point{rect.right, rect.bottom});
}

inline int ScaleAlong(Axis axis, int designPixels) {
    return axis == Axis::Horizontal ? ScaleX(designPixels) : ScaleY(designPixels);
}

inline gfx::Point PositionOf(const CView* view) {
    return {view->GetX(), view->GetY()};
}

inline void MoveTo(CView* view, gfx::Point position) {
    if (position != PositionOf(view)) view->SetPosition(position.x, position.y);
}

inline void MoveAlong(Axis axis, CView* view, int position) {
    MoveTo(view, WithAlong(axis, PositionOf(view), position));
}

inline int LengthOf(const CView* view, Axis axis) {
    return axis == Axis::Horizontal ? view->GetWidth() : view->GetHeight();
}

// Unlike the view's own setters, does nothing when the length stays the same.
inline void SetLength(CView* view, Axis axis, int length) {
    if (length == LengthOf(view, axis)) return;
    axis == Axis::Horizontal ? view->SetWidth(length) : view->SetHeight(length);
}

}  // namespace foyer
