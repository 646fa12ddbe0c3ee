// One form on the screen: its controls in the main frame, with the title, tabs, help, keys and version around them.
#pragma once

#include "engine/textui/memo.h"
#include "textsetup/controls/selector.h"
#include "textsetup/frame.h"

namespace foyer {

class UiPage : public UiObject {
public:
    UiPage(UiApplication& application, const PageRecord& record);

    UiFrame& MainFrame() { return main_; }
    bool IsEditing() const { return main_.Focused() != nullptr && main_.Focused()->IsEditing(); }

    void Draw() override;
    bool HandleAction(const ActionRecord& action) override;

private:
    UiFrame main_;
    SelectorControl selector_;
    UiMemo title_, help_, navigation_, bottom_;
};

}  // namespace foyer
