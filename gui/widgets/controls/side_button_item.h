// CSideButtonItem: a list row with a small second button at its right edge, which shows while the row is hovered.
// It reports Activated with kMainAction (a click on the row, or F4) or kIconAction (the small button, or Delete).
#pragma once

#include "gui/widgets/controls/caption_button.h"

namespace foyer {

class CSideButtonItem final : public CCaptionButton {
public:
    explicit CSideButtonItem(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    void Activate() override;
    void UpdateAppearance() override;
    void RunMainAction() { Report({WidgetEvent::Activated, kMainAction}); }

    void Click(const PointerEvent& event) override;
    void ThirdButton(const PointerEvent& event) override;
    void PointerEnter(const PointerEvent& event) override;
    void PointerLeave(const PointerEvent& event) override;
    bool Command(UiActionCode action) override;
    void FocusLost() override;

private:
    void RunIconAction() { Report({WidgetEvent::Activated, kIconAction}); }
    bool IsInSideStrip(const PointerEvent& event) const;
    bool IsOnSideIcon(const PointerEvent& event) const;
    void ShowSideIcon(Look look) const;

    CView* const sideIcon_;
    uint16_t sideIconId_ = 0;
    uint16_t hotSideIconId_ = 0;
    bool onSideIcon_ = false;
};

}  // namespace foyer
