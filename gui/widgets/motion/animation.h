// Eased animations, and the commonest of them: a view that glides to another position.
#pragma once

#include <functional>

#include "gui/gfx/geometry.h"
#include "gui/time/animation_manager.h"
#include "gui/view/weak_view.h"

namespace foyer {

// From the elapsed fraction of the time to the fraction of the way.
using Easing = double (*)(double);

constexpr double EaseLinear(double t) {
    return t;
}
constexpr double EaseOutQuad(double t) {
    return t * (2 - t);
}
constexpr double EaseInCubic(double t) {
    return t * t * t;
}

constexpr int Interpolate(int from, int to, double fraction) {
    return static_cast<int>(from + (to - from) * fraction);
}
constexpr gfx::Point Interpolate(gfx::Point from, gfx::Point to, double fraction) {
    return {Interpolate(from.x, to.x, fraction), Interpolate(from.y, to.y, fraction)};
}

// Any of the three may be left out.
struct AnimationClient {
    std::function<void()> started{};
    std::function<void(double fraction)> step{};
    std::function<void()> ended{};
};

// A member of what it animates: CAnimation fade_{400, EaseLinear, {.step = [this](double f) { Fade(f); }}};
class CAnimation final : public AnimationRecord {
public:
    CAnimation(uint32_t milliseconds, Easing easing, AnimationClient client);

private:
    void AnimationStarted() override;
    void AnimationProgress(double progress) override;
    void AnimationEnded() override;

    Easing easing_;
    AnimationClient client_;
};

class PositionTween {
public:
    PositionTween(uint32_t milliseconds, Easing easing, std::function<void()> ended = {});

    // From where the view is now; a glide that is under way is given up.
    void Start(CView* view, gfx::Point to);
    void Stop() { animation_.Stop(); }
    bool IsRunning() const { return animation_.IsRunning(); }

private:
    // The view at `fraction` of the way, each coordinate truncated.
    void AnimationStep(double fraction);

    WeakView view_;
    gfx::Point from_;
    gfx::Point to_;
    CAnimation animation_;
};

}  // namespace foyer
