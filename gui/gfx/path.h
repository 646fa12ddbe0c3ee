// An outline made of lines and arcs. Angles are degrees, clockwise from three o'clock.
#pragma once

#include <vector>

#include "gui/gfx/geometry.h"

namespace foyer::gfx {

class Path {
public:
    Path& MoveTo(PointF to);
    Path& LineTo(PointF to);
    // Joined to the current point, if there is one, by a line.
    Path& Arc(PointF centre, float radius, float startDegrees, float sweepDegrees);
    Path& Close();
    Path& AddRoundRect(const RectF& rect, float radius);

private:
    friend class Canvas;

    enum class Verb { Move, Line, Arc, Close };
    struct Step {
        Verb verb;
        PointF a, b, c;  // an arc keeps its centre, its radius, and its two angles in radians
    };
    std::vector<Step> steps_;
};

}  // namespace foyer::gfx
