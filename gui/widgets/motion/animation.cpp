#include "gui/widgets/motion/animation.h"

#include "gui/widgets/axis.h"

namespace foyer {

CAnimation::CAnimation(uint32_t milliseconds, Easing easing, AnimationClient client)
    : easing_(easing), client_(std::move(client)) {
    durationMs = milliseconds;
}

void CAnimation::AnimationStarted() {
    if (client_.started) client_.started();
}

void CAnimation::AnimationProgress(double progress) {
    if (client_.step) client_.step(easing_(progress));
}

void CAnimation::AnimationEnded() {
    if (client_.ended) client_.ended();
}

PositionTween::PositionTween(uint32_t milliseconds, Easing easing, std::function<void()> ended)
    : animation_(milliseconds, easing,
                 {.step = [this](double fraction) { AnimationStep(fraction); }, .ended = std::move(ended)}) {}

void PositionTween::Start(CView* view, gfx::Point to) {
    view_ = view;
    from_ = PositionOf(view);
    to_ = to;
    animation_.Start();
}

void PositionTween::AnimationStep(double fraction) {
    if (view_) MoveTo(view_, Interpolate(from_, to_, fraction));
}

}  // namespace foyer
