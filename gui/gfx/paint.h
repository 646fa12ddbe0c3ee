// How a shape or a text is drawn: canvas.DrawRoundRect(frame, 4, {.colour = kAccent, .style = PaintStyle::Stroke}).
#pragma once

#include <optional>

#include "gui/gfx/colour.h"
#include "gui/gfx/geometry.h"

namespace foyer::gfx {

enum class PaintStyle { Fill, Stroke };

enum class BlurStyle {
    Normal,  // soft inside and outside the shape
    Solid,   // the shape itself, with a soft halo
    Outer,   // the halo alone: a frame's shadow
    Inner,   // soft inside, nothing outside
};

struct Blur {
    int radius = 0;  // 0 or less: no blur
    BlurStyle style = BlurStyle::Normal;
};

// Two colours; beyond its ends a gradient keeps the end's colour.
struct Gradient {
    static constexpr Gradient Linear(PointF start, PointF end, Colour from, Colour to) {
        return {start, end, 0, from, to};
    }
    static constexpr Gradient Radial(PointF centre, float radius, Colour from, Colour to) {
        return {centre, centre, radius, from, to};
    }

    PointF start;
    PointF end;
    float radius = 0;  // above 0 for a radial gradient
    Colour from = kBlack;
    Colour to = kBlack;
};

struct Paint {
    Colour colour = kBlack;
    PaintStyle style = PaintStyle::Fill;
    float strokeWidth = 0;  // 0 is a hairline: one pixel wide, and sharp on whole coordinates
    bool roundCaps = false;
    bool antiAlias = true;
    Blur blur = {};
    std::optional<Gradient> gradient = std::nullopt;  // replaces the colour
};

}  // namespace foyer::gfx
