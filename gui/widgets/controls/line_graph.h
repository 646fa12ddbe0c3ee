// CLineGraph: either the curve of a fan's profile, or a history of samples with one sample to each pixel of its width.
#pragma once

#include "foyer/fan_curve.h"
#include "gui/widgets/widget.h"

namespace foyer {

struct GraphDescriptor {
    bool showsCurve = false;  // that of the Curves property, which is scaled to pixels already
    uint16_t fullScale = 0;   // the sample that reaches the top of a history
};

class CLineGraph final : public CWidget {
public:
    explicit CLineGraph(CView* parent) : CWidget(parent) {}

    // The newest is at the right, and the oldest drops out at the left.
    void AppendSample(uint16_t sample);
    void SetCurves(const FanCurveRecord& curves);

    void ApplyProperties(const PropertyList& list) override;
    void Draw(gfx::Canvas& canvas) override;

private:
    static constexpr Colour kDefaultCurveColour = 0xFFF2B700;

    void DrawCurve(gfx::Canvas& canvas) const;
    void DrawHistory(gfx::Canvas& canvas) const;

    GraphDescriptor descriptor_;
    FanCurveRecord curves_{};
    std::vector<uint16_t> samples_;
    gfx::Point offset_;
    Colour curveColour_ = kDefaultCurveColour;
};

}  // namespace foyer
