#include "gui/widgets/gradient_indicator.h"

#include "gui/gfx/canvas.h"

namespace foyer {
namespace {

std::optional<gfx::Gradient> FadeOf(IndicatorStyle style, int width, int height, Colour colour) {
    const auto fade = [&](int centreX, int radius, Colour to) -> std::optional<gfx::Gradient> {
        if (radius <= 0) return std::nullopt;
        return gfx::Gradient::Radial({centreX, height / 2}, static_cast<float>(radius), colour, to);
    };
    switch (style) {
    case IndicatorStyle::FadeFromEnd: return fade(width, width, gfx::kTransparent);
    case IndicatorStyle::FadeFromStart: return fade(0, width, gfx::WithAlpha(colour, 0));
    case IndicatorStyle::FadeFromMiddle: return fade(width / 2, width / 2, gfx::kTransparent);
    default: return std::nullopt;
    }
}

}  // namespace

GradientIndicator::GradientIndicator(CView* parent, IndicatorStyle style, Axis axis)
    : CControl(parent), style_(style), axis_(axis) {
    GetView()->SetHasContent(true);
}

void GradientIndicator::Paint(gfx::Canvas& canvas) const {
    const int width = GetView()->GetWidth();
    const int height = GetView()->GetHeight();
    const Colour colour = GetView()->GetForegroundColour();
    gfx::Rect area{0, 0, width, height};
    if (style_ == IndicatorStyle::Hairline) {
        (axis_ == Axis::Horizontal ? area.top : area.left) = LengthOf(GetView(), Across(axis_)) - 1;
    }
    canvas.DrawRect(area, {.colour = colour, .antiAlias = false, .gradient = FadeOf(style_, width, height, colour)});
}

}  // namespace foyer
