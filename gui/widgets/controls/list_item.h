// The rows of lists: texts that are activated by a click or by Enter.
#pragma once

#include "gui/widgets/controls/text_label.h"

namespace foyer {

// A row of a COptionList. It never has the keyboard focus: its list tells it when to look as if it had.
class CListItem : public CTextLabel {
public:
    CListItem(CView* parent, int width);

    void SetRowOwner(std::function<void()> activated) { activated_ = std::move(activated); }
    void ShowAsFocused(bool focused);

    void ApplyProperties(const PropertyList& list) override;
    void Activate() override;
    void Click(const PointerEvent& event) override;

private:
    std::function<void()> activated_;
};

// A row that stands alone, takes the focus and reports Activated itself.
class CFocusListItem final : public CListItem {
public:
    explicit CFocusListItem(CView* parent) : CListItem(parent, parent->GetWidth()) {}

    void Activate() override { Report({WidgetEvent::Activated}); }
    // Tab is left to the page.
    bool Command(UiActionCode action) override { return action != UiActionCode::Next && CommandActivate(action); }
};

}  // namespace foyer
