// GradientIndicator: a line or a bar in its view's foreground colour, plain or fading out.
#pragma once

#include "gui/widgets/axis.h"

namespace foyer {

enum class IndicatorStyle { Hairline = 0, Bar = 1, FadeFromEnd = 4, FadeFromStart = 5, FadeFromMiddle = 6 };

class GradientIndicator final : public CControl {
public:
    explicit GradientIndicator(CView* parent, IndicatorStyle style = IndicatorStyle::Bar, Axis axis = Axis::Horizontal);

    void Draw(gfx::Canvas& canvas) override { Paint(canvas); }
    void Paint(gfx::Canvas& canvas) const;

private:
    IndicatorStyle style_;
    Axis axis_;
};

}  // namespace foyer
