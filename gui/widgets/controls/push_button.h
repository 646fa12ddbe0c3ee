// CPushButton: the general button. A click or Enter activates it; or, if its style says so, the focus alone.
#pragma once

#include "gui/widgets/controls/caption_button.h"

namespace foyer {

class CPushButton final : public CCaptionButton {
public:
    explicit CPushButton(CView* parent) : CCaptionButton(parent) {}

    // For the buttons that are parts of another widget: runs `action` on each activation.
    void OnActivated(std::function<void()> action);

    void ApplyProperties(const PropertyList& list) override;
    void Activate() override;
    void UpdateAppearance() override;

    void Click(const PointerEvent& event) override;
    bool Command(UiActionCode action) override { return CommandActivate(action); }
    void FocusGained() override;
    void FocusLost() override;

private:
    void HoverChanged(const PointerEvent& event) override;
    void ReportActivation();
    void ReportHoverEnded();

    bool activatesOnFocus_ = false;
    bool reportsWhenUnfocusable_ = false;
    bool reportsHover_ = false;
};

}  // namespace foyer
