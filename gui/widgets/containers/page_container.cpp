#include "gui/widgets/containers/page_container.h"

#include "gui/input/focus_group.h"
#include "gui/widgets/widget_context.h"

namespace foyer {
namespace {

constexpr uint32_t kTransitionMs = 400;

// What a page does with one navigation key.
enum class Route {
    Ignore,
    PassOn,
    Wrap,
    MoveOrPassOn,  // among the children, and outwards from the last
    MoveOrStop,
};

bool CyclesOnTab(WrapMode mode) {
    return mode == WrapMode::TabCycles || mode > WrapMode::Transparent;
}

Route RouteOf(WrapMode mode, NotifyCode code, bool outermost) {
    const bool vertical = code == NotifyCode::Up || code == NotifyCode::Down;
    if (code == NotifyCode::Tab) return CyclesOnTab(mode) ? Route::Wrap : Route::PassOn;
    if (CyclesOnTab(mode)) return vertical ? Route::Ignore : Route::MoveOrPassOn;
    if (mode == WrapMode::Always) return Route::Wrap;
    if (mode == WrapMode::Outermost) return outermost ? Route::Wrap : Route::MoveOrPassOn;
    if (!vertical) return mode == WrapMode::ClosedRow && !outermost ? Route::MoveOrStop : Route::Wrap;

    const WrapMode openThisWay = code == NotifyCode::Down ? WrapMode::TopRow : WrapMode::BottomRow;
    return mode == openThisWay || mode == WrapMode::MiddleRow ? Route::PassOn : Route::Ignore;
}

std::optional<Direction> DirectionOfCode(NotifyCode code) {
    return DirectionOf(NavigationKeyOf(code).value_or(UiActionCode::None));
}

}  // namespace

CPageContainer::CPageContainer(CView* parent)
    : CContainer(parent),
      transition_(kTransitionMs, EaseInCubic,
                  {.step = [this](double fraction) { AnimationStep(fraction); }, .ended = [this] { AnimationEnd(); }}) {
    SetKindKey(kKind);
    // The children stand on the page's own view, which can therefore take their size.
    Content()->SetVisible(false);
}

CPageContainer::~CPageContainer() {
    if (inTransition_) SetGuiIdle(true);
}

void CPageContainer::ApplyProperties(const PropertyList& list) {
    CContainer::ApplyProperties(list);
    list.Read(PropertyId::Wrap, wrapMode_);
    if (const auto ticks = list.Get<int>(PropertyId::TimerTicks)) timer_.Start(*ticks, [this] { OnTimer(); });
    if (const auto clip = list.Get<bool>(PropertyId::ClipChildren)) GetView()->SetClipChildren(*clip);
    GetView()->SetAutoHeight(Fit().height);
    GetView()->SetAutoWidth(Fit().width);
    GetView()->SetAutoSize(Fit().size);
}

void CPageContainer::OnTimer() {
    Send({.event = WidgetEvent::Timer});
}

bool CPageContainer::Command(UiActionCode action) {
    return FocusByGroupOrder(action) || Send({.event = static_cast<WidgetEvent>(action)}).handled;
}

bool CPageContainer::FocusByGroupOrder(UiActionCode action) {
    if (const auto direction = DirectionOf(action)) {
        const bool forward = direction == Direction::Forward;
        return Focus(BroadcastNavigate(forward ? FocusNeighbour::Next : FocusNeighbour::Previous)) ||
               Focus(BroadcastNavigate(forward ? FocusNeighbour::FirstFocusable : FocusNeighbour::LastFocusable));
    }
    if (action == UiActionCode::Home) FocusGroup().FocusFirst();
    return action == UiActionCode::Home || (action == UiActionCode::End && FocusLast());
}

bool CPageContainer::FocusLast() {
    const Ref<CView> last = BroadcastNavigate(FocusNeighbour::LastFocusable);
    if (!Focus(last.Get())) return false;
    // A list around it scrolls to its end. Pages are passed over: they would start all this again.
    for (Ref<CView> view = last->GetParent(); view; view = view->GetParent()) {
        const bool page = view->GetListener() && view->GetListener()->IsKind(kKind);
        if (!page && view->Command(UiActionCode::End)) break;
    }
    return true;
}

void CPageContainer::Notify(NotifyCode code) {
    if (wrapMode_ == WrapMode::Transparent) {
        Post(code);
    } else if (const auto direction = DirectionOfCode(code)) {
        Navigate(code, *direction);
    } else if (code == NotifyCode::FocusGained) {
        CyclesOnTab(wrapMode_) ? LinkFocus() : LinkFocusAndSelect();
    } else if (code == NotifyCode::ChildResized) {
        GetView()->Invalidate();
        Post(code);
    }
}

void CPageContainer::Navigate(NotifyCode code, Direction direction) {
    switch (RouteOf(wrapMode_, code, ParentWidget() == nullptr)) {
    case Route::Ignore: break;
    case Route::PassOn: Post(code); break;
    case Route::Wrap: Focus(FindNeighbourWrapping(direction)); break;
    case Route::MoveOrStop: Focus(FindNeighbour(direction)); break;
    case Route::MoveOrPassOn:
        if (!Focus(FindNeighbour(direction))) Post(code);
        break;
    }
}

void CPageContainer::StartSlideIn() {
    if (!home_) home_ = PositionOf(GetView());
    if (fadeMode_) GetView()->SetVisible(true);
    inTransition_ = true;
    SetGuiIdle(false);
    AnimationStep(0);
    transition_.Start();
}

void CPageContainer::AnimationStep(double fraction) {
    if (fadeMode_) {
        GetView()->SetAlpha(static_cast<uint8_t>((1 - fraction) * gfx::kOpaque));
    } else {
        MoveTo(GetView(), Interpolate(*home_ + gfx::Point{GetView()->GetWidth(), 0}, *home_, fraction));
    }
}

void CPageContainer::AnimationEnd() {
    if (!inTransition_) return;
    transition_.Stop();
    inTransition_ = false;
    MoveTo(GetView(), *home_);
    if (fadeMode_) {
        GetView()->SetAlpha(gfx::kOpaque);
        GetView()->SetVisible(false);
        fadeMode_ = false;
    }
    SetGuiIdle(true);
}

void CWrapPageContainer::Notify(NotifyCode code) {
    if (const auto direction = DirectionOfCode(code)) {
        Focus(FindNeighbourWrapping(*direction));
    } else if (code == NotifyCode::FocusGained) {
        LinkFocusAndSelect();
    }
}

}  // namespace foyer
