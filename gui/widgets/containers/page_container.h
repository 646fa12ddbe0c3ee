// Pages: free-standing groups of widgets. A page decides where the navigation keys go at its edges, offers its owner
// the keys that nobody took, can tick, and slides in or fades out.
#pragma once

#include "gui/time/timer_service.h"
#include "gui/widgets/containers/container.h"

namespace foyer {

class CPageContainer : public CContainer {
public:
    static constexpr KindKey kKind{"CPageContainer"};

    explicit CPageContainer(CView* parent);
    ~CPageContainer() override;

    void ApplyProperties(const PropertyList& list) override;
    bool Command(UiActionCode action) override;
    void Notify(NotifyCode code) override;
    void OnTimer() override;

    // Slides in from one width to the right of where the page stood at its first slide. In fade mode, which lasts for
    // one transition, it shows, fades and is hidden instead.
    void StartSlideIn();
    void SetFadeMode(bool fade) { fadeMode_ = fade; }
    // Finishes the transition at once, if there is one.
    void AnimationEnd();

private:
    bool FocusByGroupOrder(UiActionCode action);
    bool FocusLast();
    void Navigate(NotifyCode code, Direction direction);
    void AnimationStep(double fraction);

    WrapMode wrapMode_ = WrapMode::Outermost;
    CallbackTimer timer_;
    std::optional<gfx::Point> home_;
    bool fadeMode_ = false;
    bool inTransition_ = false;
    CAnimation transition_;
};

// A page that the arrows and Tab never leave.
class CWrapPageContainer final : public CPageContainer {
public:
    using CPageContainer::CPageContainer;

    void Notify(NotifyCode code) override;
};

}  // namespace foyer
