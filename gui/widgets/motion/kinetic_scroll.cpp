#include "gui/widgets/motion/kinetic_scroll.h"

#include <cstdlib>

#include "gui/widgets/axis.h"

namespace foyer {
namespace {

constexpr double kDeceleration = 1400;  // pixels per second squared
constexpr double kShortestFlingSeconds = 0.5;
constexpr double kMillisecondsPerSecond = 1000;
// Two reports in quick succession can measure any speed; this keeps the arithmetic within an int.
constexpr double kTopSpeed = 100'000;

int WholeSpeed(double speed) {
    return static_cast<int>(std::clamp(speed, -kTopSpeed, kTopSpeed));
}

double SecondsToRest(int speed) {
    return std::abs(speed) / kDeceleration;
}

int RestingPoint(int start, int speed, int page) {
    const int end = start + static_cast<int>(speed * SecondsToRest(speed) / 2);
    if (page == 0) return end;
    return (end + (end < 0 ? -page : page) / 2) / page * page;
}

}  // namespace

KineticScrollModel::KineticScrollModel(DragAxes axes)
    : fling_(0, EaseOutQuad, {.step = [this](double fraction) { Step(fraction); }}) {
    drag.axes = axes;
}

void KineticScrollModel::Begin() {
    StopFling();
    drag.Begin();
}

void KineticScrollModel::End() {
    const Velocity velocity = drag.End();
    const int speedX = drag.axes == DragAxes::Vertical ? 0 : WholeSpeed(velocity.x);
    const int speedY = drag.axes == DragAxes::Horizontal ? 0 : WholeSpeed(velocity.y);
    // A thumb stays where it is let go: the pointer's velocity would throw the content back the way it came.
    if ((speedX == 0 && speedY == 0) || drag.mirroredVertical || !drag.view) return;

    start_ = PositionOf(drag.view);
    end_ = {RestingPoint(start_.x, speedX, pageWidth), RestingPoint(start_.y, speedY, pageHeight)};
    const double seconds = std::max({SecondsToRest(speedX), SecondsToRest(speedY), kShortestFlingSeconds});
    fling_.durationMs = static_cast<uint32_t>(seconds * kMillisecondsPerSecond);
    fling_.Start();
}

void KineticScrollModel::Step(double fraction) {
    if (drag.view) MoveTo(drag.view, drag.Constrain(Interpolate(start_, end_, fraction), PositionOf(drag.view)));
}

}  // namespace foyer
