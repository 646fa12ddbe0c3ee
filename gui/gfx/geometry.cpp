/*
 * Turns the corners of a rectangle about a point and gathers a unit square at each into one
 * bounding rectangle.
 */
#include "gui/gfx/geometry.h"

#include <cmath>

namespace foyer::gfx {

Rect RotatedBounds(const Rect& rect, int degrees, Point centre) {
    if (rect.IsEmpty()) return {};
    const double cosine = std::cos(Radians(degrees));
    const double sine = std::sin(Radians(degrees));
    const Rect around = rect.Offset(-centre);

    // Starts empty, so the first Union() takes the corner's square alone. {0, 0, 2, 1} turned by
    // 90 degrees about {0, 0} gives {-1, 0, 1, 3} before the outset.
    Rect bounds;
    for (const int x : {around.left, around.right}) {
        for (const int y : {around.top, around.bottom}) {
            const int turnedX = static_cast<int>(std::floor(x * cosine - y * sine));
            const int turnedY = static_cast<int>(std::floor(x * sine + y * cosine));
            bounds = bounds.Union(Rect::FromSize(turnedX, turnedY, 1, 1));
        }
    }
    return bounds.Offset(centre).Outset(1);
}

}  // namespace foyer::gfx
