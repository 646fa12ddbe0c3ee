#include "gui/widgets/motion/trackers.h"

#include <cstdlib>

#include "base/hardware.h"
#include "gui/gui_state.h"
#include "gui/time/clock.h"
#include "gui/widgets/axis.h"

namespace foyer {
namespace {

// A thumb dragged this far scrolls by the whole height of its content.
constexpr int kThumbTravel = 456;
// A release this close to the press has no velocity.
constexpr int kStillDistance = 10;
constexpr double kShortestMoveSeconds = 0.001;

int ClampTo(int value, std::optional<int> minimum, std::optional<int> maximum) {
    value = std::max(value, minimum.value_or(value));
    return std::min(value, maximum.value_or(value));
}

gfx::Point OriginOf(const CView* view) {
    return view->GetBounds().Origin();
}

}  // namespace

gfx::Point DragLimits::Clamp(gfx::Point point) const {
    return {ClampTo(point.x, minX, maxX), ClampTo(point.y, minY, maxY)};
}

gfx::Point GestureTracker::Constrain(gfx::Point wanted, gfx::Point present) const {
    wanted = limits.Clamp(wanted);
    return {axes == DragAxes::Vertical ? present.x : wanted.x, axes == DragAxes::Horizontal ? present.y : wanted.y};
}

void GestureTracker::Attach() {
    CGuiState& state = CGuiState::GetInstance();
    press_ = state.GetPointerPosition();
    active_ = view && state.AddPointerListener(this);
}

void GestureTracker::Detach() {
    if (active_) CGuiState::GetInstance().RemovePointerListener(this);
    active_ = false;
}

void DragTracker::Begin() {
    Attach();
    if (view) grip_ = OriginOf(view) - press_;
    lastPoint_ = press_;
    lastTicks_ = ReadTimeStampCounter();
    moves_ = 0;
}

Velocity DragTracker::End() {
    const bool wasActive = IsActive();
    Detach();
    const gfx::Point travel = CGuiState::GetInstance().GetPointerPosition() - press_;
    const bool still = std::abs(travel.x) <= kStillDistance && std::abs(travel.y) <= kStillDistance;
    if (!wasActive || moves_ < kSamples || still) return {};

    Velocity sum;
    for (const Velocity& sample : samples_) sum = {sum.x + sample.x, sum.y + sample.y};
    return {sum.x / kSamples, sum.y / kSamples};
}

void DragTracker::PointerMove(gfx::Point at) {
    // The move that carried the press is no part of the drag.
    if (moves_ == 0 && at == press_) return;
    Sample(at);
    if (view) Follow(at);
}

void DragTracker::Follow(gfx::Point at) {
    if (mirroredVertical) at.y = press_.y + view->GetHeight() * (press_.y - at.y) / kThumbTravel;
    const gfx::Point present = PositionOf(view);
    MoveTo(view, Constrain(present + (at + grip_ - OriginOf(view)), present));
}

// To the tick, not in whole milliseconds: two reports 1.9 ms apart would otherwise measure twice their speed.
void DragTracker::Sample(gfx::Point at) {
    const uint64_t now = ReadTimeStampCounter();
    const double seconds = now == lastTicks_
                               ? kShortestMoveSeconds
                               : static_cast<double>(now - lastTicks_) / static_cast<double>(TscTicksPerSecond());
    samples_[moves_++ % kSamples] = {(at.x - lastPoint_.x) / seconds, (at.y - lastPoint_.y) / seconds};
    lastPoint_ = at;
    lastTicks_ = now;
}

void ResizeTracker::Begin() {
    Attach();
    if (view) startSize_ = {view->GetWidth(), view->GetHeight()};
}

void ResizeTracker::PointerMove(gfx::Point at) {
    if (!view) return;
    const gfx::Point size = Constrain(startSize_ + (at - press_), {view->GetWidth(), view->GetHeight()});
    SetLength(view, Axis::Horizontal, size.x);
    SetLength(view, Axis::Vertical, size.y);
}

}  // namespace foyer
