// CVornSetupPageContainer: a tab bar with its pages. Left and Right that a page passes on move along the tabs, and the
// owner hears when the focus enters a page.
#pragma once

#include "gui/widgets/containers/page_container.h"

namespace foyer {

class CVornSetupPageContainer final : public CPageContainer {
public:
    static constexpr KindKey kKind{"CVornSetupPageContainer"};

    explicit CVornSetupPageContainer(CView* parent);

    bool Command(UiActionCode) override { return false; }
    void Notify(NotifyCode code) override;

private:
    void MoveTab(UiActionCode key);
    void ReportFocusedPage();

    bool movingTab_ = false;
};

}  // namespace foyer
