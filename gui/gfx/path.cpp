/*
 * Records an outline as a list of steps, which Canvas can read as a friend. Calls append in order
 * and return the path, so that they chain.
 */
#include "gui/gfx/path.h"

namespace foyer::gfx {

Path& Path::MoveTo(PointF to) {
    steps_.push_back({Verb::Move, to, {}, {}});
    return *this;
}

Path& Path::LineTo(PointF to) {
    steps_.push_back({Verb::Line, to, {}, {}});
    return *this;
}

Path& Path::Arc(PointF centre, float radius, float startDegrees, float sweepDegrees) {
    // The second angle is where the arc ends, not its sweep: a start of 90 and a sweep of 90 are
    // kept as pi/2 and pi.
    steps_.push_back({Verb::Arc, centre, {radius, 0}, {Radians(startDegrees), Radians(startDegrees + sweepDegrees)}});
    return *this;
}

Path& Path::Close() {
    steps_.push_back({Verb::Close, {}, {}, {}});
    return *this;
}

Path& Path::AddRoundRect(const RectF& rect, float radius) {
    constexpr float kQuarter = 90;
    if (rect.Width() < 0 || rect.Height() < 0) return *this;
    // A larger radius would cross the centres over. A 100 by 20 rectangle with radius 15 gets 10,
    // so its short ends become half circles.
    radius = std::min({radius, rect.Width() / 2, rect.Height() / 2});
    if (radius <= 0) {
        MoveTo({rect.left, rect.top}).LineTo({rect.right, rect.top});
        return LineTo({rect.right, rect.bottom}).LineTo({rect.left, rect.bottom}).Close();
    }
    const RectF centres = rect.Inset(radius);
    // Starts where the first arc does and goes clockwise; the lines that join the arcs make the
    // straight sides.
    return MoveTo({centres.right, rect.top})
        .Arc({centres.right, centres.top}, radius, -kQuarter, kQuarter)
        .Arc({centres.right, centres.bottom}, radius, 0, kQuarter)
        .Arc({centres.left, centres.bottom}, radius, kQuarter, kQuarter)
        .Arc({centres.left, centres.top}, radius, 2 * kQuarter, kQuarter)
        .Close();
}

}  // namespace foyer::gfx
