#include "gui/widgets/controls/line_graph.h"

#include "gui/gfx/canvas.h"

namespace foyer {
namespace {

constexpr uint16_t kHistoryFillImage = 1838;
constexpr Colour kHistoryLineColour = 0x77FFFFFF;

}  // namespace

void CLineGraph::ApplyProperties(const PropertyList& list) {
    ApplyWidgetProperties(list);
    if (const auto width = list.Get<int>(PropertyId::Width)) samples_.assign(std::max(*width, 0), 0);
    if (const auto* curves = list.Get<const FanCurveRecord*>(PropertyId::Curves).value_or(nullptr)) curves_ = *curves;
    if (const auto* graph = list.Get<const GraphDescriptor*>(PropertyId::Graph).value_or(nullptr)) descriptor_ = *graph;
    list.Read(PropertyId::PlotOffsetX, offset_.x);
    list.Read(PropertyId::PlotOffsetY, offset_.y);
    list.Read(PropertyId::CurveColour, curveColour_);
    GetView()->Redraw();
}

void CLineGraph::AppendSample(uint16_t sample) {
    samples_.push_back(sample);
    samples_.erase(samples_.begin());
    GetView()->Redraw();
}

void CLineGraph::SetCurves(const FanCurveRecord& curves) {
    curves_ = curves;
    GetView()->Redraw();
}

void CLineGraph::Draw(gfx::Canvas& canvas) {
    DrawWidgetFrame(canvas);
    descriptor_.showsCurve ? DrawCurve(canvas) : DrawHistory(canvas);
}

// It rises from the axis to the first duty, and runs on level after the last point.
void CLineGraph::DrawCurve(gfx::Canvas& canvas) const {
    const FanCurve* chosen = curves_.CurveOf(curves_.profile);
    if (!chosen) return;
    FanCurve curve = *chosen;
    if (curves_.profile == FanProfileKind::Manual) curve.duties[0] = curve.duties[1];

    const auto yOf = [&](size_t point) { return static_cast<int>(curve.duties[point]) + offset_.y; };
    std::vector<gfx::PointF> points{{offset_.x, Content()->GetHeight() - offset_.y}, {offset_.x, yOf(0)}};
    for (size_t i = 0; i < kFanCurvePoints; ++i)
        points.push_back({static_cast<int>(curve.temperatures[i]) + offset_.x, yOf(i)});
    points.push_back({GetView()->GetWidth() - offset_.x, yOf(kFanCurvePoints - 1)});
    canvas.DrawPolyline(points, {.colour = curveColour_, .antiAlias = false});
}

void CLineGraph::DrawHistory(gfx::Canvas& canvas) const {
    if (descriptor_.fullScale == 0 || samples_.empty()) return;
    const int height = GetView()->GetHeight();
    std::vector<gfx::PointF> points;
    gfx::Path area;
    area.MoveTo({0, height});
    for (const uint16_t sample : samples_) {
        points.push_back({points.size(), height - height * sample / descriptor_.fullScale});
        area.LineTo(points.back());
    }
    area.LineTo({points.back().x, height}).Close();

    if (const auto fill = CImageCache::GetById(Looks().face[Look::Normal].packaged.resource, kHistoryFillImage)) {
        canvas.Save();
        canvas.ClipPath(area);
        canvas.DrawBitmapRect(*fill, {0, 0, GetView()->GetWidth(), height});
        canvas.Restore();
    }
    canvas.DrawPolyline(points, {.colour = kHistoryLineColour});
}

}  // namespace foyer
