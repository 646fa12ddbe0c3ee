// Points and rectangles. Whole pixels place views and bitmaps; the float forms describe shapes.
#pragma once

#include <algorithm>
#include <numbers>

namespace foyer::gfx {

// Serves as an offset too: RotatedBounds() negates the centre to move it to the origin.
struct Point {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
};

// The right and bottom edges lie outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // A width or height of 0 or less is accepted, and makes a rectangle that IsEmpty() reports.
    static constexpr Rect FromSize(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr Point Origin() const { return {left, top}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // Of two rectangles that share an edge, only one can hold a point on it.
    constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // Compares edges alone, so an empty rectangle passes only if its edges lie within these.
    constexpr bool Contains(const Rect& r) const {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    constexpr bool Intersects(const Rect& r) const { return !Intersection(r).IsEmpty(); }
    // Rectangles that don't meet give crossed edges, not zeros: {0, 0, 2, 2} and {5, 0, 7, 2} give
    // {5, 0, 2, 2}, whose width is -3. Check IsEmpty() before using the size.
    constexpr Rect Intersection(const Rect& r) const {
        return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom)};
    }
    // An empty side is ignored wherever it lies, so a default Rect can start a running union.
    constexpr Rect Union(const Rect& r) const {
        if (IsEmpty() || r.IsEmpty()) return IsEmpty() ? r : *this;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
    }
    constexpr Rect Offset(Point by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
    // A negative `by` shrinks, even past nothing: {0, 0, 5, 5} by -3 becomes {3, 3, 2, 2}, which
    // is empty.
    constexpr Rect Outset(int by) const { return {left - by, top - by, right + by, bottom + by}; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Takes integers as well, so that a call can say {0, view->GetHeight()}.
struct PointF {
    float x = 0;
    float y = 0;

    constexpr PointF() = default;
    // Braces refuse to narrow an int variable to a float, so the casts are made in here.
    template <typename X, typename Y>
    constexpr PointF(X px, Y py) : x(static_cast<float>(px)), y(static_cast<float>(py)) {}
    constexpr PointF(Point p) : PointF(p.x, p.y) {}
};

struct RectF {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr RectF() = default;
    template <typename L, typename T, typename R, typename B>
    constexpr RectF(L l, T t, R r, B b)
        : left(static_cast<float>(l)),
          top(static_cast<float>(t)),
          right(static_cast<float>(r)),
          bottom(static_cast<float>(b)) {}
    constexpr RectF(const Rect& r) : RectF(r.left, r.top, r.right, r.bottom) {}

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    // More than half a side crosses the edges over, so Path::AddRoundRect() limits its radius
    // first.
    constexpr RectF Inset(float by) const { return {left + by, top + by, right - by, bottom - by}; }
};

constexpr double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Whole pixels that hold `rect` after it is turned clockwise about `centre`, with one to spare on each side.
Rect RotatedBounds(const Rect& rect, int degrees, Point centre);

}  // namespace foyer::gfx
