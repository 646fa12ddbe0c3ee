#include "gui/input/pointer_dispatcher.h"

#include <cstdlib>

#include "gui/gui_state.h"

namespace foyer {
namespace {

// How far a release may lie from its press, on each axis, and still be a click.
constexpr int kClickTolerance = 20;

PointerEvent EventFor(const CView& view, gfx::Point at, const Ref<CView>& target) {
    return {at.x - view.GetAbsX(), at.y - view.GetAbsY(), target.Get()};
}

bool IsClick(const std::optional<gfx::Point>& press, gfx::Point release) {
    return press && std::abs(release.x - press->x) <= kClickTolerance &&
           std::abs(release.y - press->y) <= kClickTolerance;
}

}  // namespace

CPointerDispatcher& CPointerDispatcher::GetInstance() {
    static auto* const dispatcher = new CPointerDispatcher;
    return *dispatcher;
}

Ref<CView> CPointerDispatcher::HitTest(gfx::Point at) const {
    return root_ ? root_->HitTest(at.x, at.y) : nullptr;
}

void CPointerDispatcher::PointerMove(gfx::Point at) {
    press_.reset();
    const Ref<CView> hit = HitTest(at);
    if (const Ref<CView> left = hovered_.Get(); left && left != hit) {
        hovered_ = nullptr;
        entering_ = hit.Get();
        left->PointerLeave(EventFor(*left, at, left));
        entering_ = nullptr;
    }
    if (captured_) {
        captured_->DragMove(EventFor(*captured_, at, hit));
    } else if (hit) {
        hovered_ = hit.Get();
        hit->PointerEnter(EventFor(*hit, at, hit));
    }
}

void CPointerDispatcher::LeftDown(gfx::Point at) {
    const Ref<CView> hit = HitTest(at);
    if (!hit) return;
    captured_ = hit.Get();
    press_ = at;
    hit->PointerDown(EventFor(*hit, at, hit));
}

void CPointerDispatcher::LeftUp(gfx::Point at) {
    // Both are taken first: a handler may run a modal loop, which has presses of its own.
    const bool click = IsClick(std::exchange(press_, std::nullopt), at);
    const Ref<CView> pressed = std::exchange(captured_, nullptr).Get();
    if (!pressed || !root_) return;

    const Ref<CView> hit = HitTest(at);
    CFocusGroup& focus = CGuiState::GetInstance().GetFocusGroup();
    const bool focusElsewhere = focus.GetFocus() && focus.GetFocus() != pressed.Get();
    const uint32_t pressesForgotten = pressesForgotten_;
    if (focusElsewhere) focus.GetFocus()->OutsideRelease(EventFor(hit ? *hit : *root_, at, hit));
    // A page shown meanwhile, such as the box of a field that refuses what it holds, has cancelled the press.
    const bool cancelled = pressesForgotten_ != pressesForgotten;

    // Each handler may take the pressed view off the screen, after which it hears no more.
    const auto stillThere = [&] { return root_ && pressed->IsWithin(root_); };
    if (stillThere()) pressed->PointerUp(EventFor(*pressed, at, hit));
    if (!click || cancelled) return;
    if (focusElsewhere && stillThere()) focus.SetFocus(pressed.Get());
    if (stillThere()) pressed->Click(EventFor(*pressed, at, hit));
}

// No view acts on the right button, but the view under it gets the moves until the next left release.
void CPointerDispatcher::Capture(gfx::Point at) {
    if (const Ref<CView> hit = HitTest(at)) captured_ = hit.Get();
}

void CPointerDispatcher::RightDown(gfx::Point at) {
    Capture(at);
}

void CPointerDispatcher::RightUp(gfx::Point at) {
    Capture(at);
}

void CPointerDispatcher::ThirdButton(gfx::Point at) {
    if (const Ref<CView> hit = HitTest(at)) hit->ThirdButton(EventFor(*hit, at, hit));
}

}  // namespace foyer
