// CToggleSwitch: a two-state setting, as a picture with a text on each half.
//
// Its value is a bool. It reports Activated with the opposite one, and changes only when its owner sets that.
#pragma once

#include "gui/widgets/widget.h"

namespace foyer {

class CToggleSwitch final : public CReactiveWidget {
public:
    explicit CToggleSwitch(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    void SetValue(SettingValue value) override;
    bool IsOn() const { return on_; }
    CView* GetContentView() const override { return image_; }
    void Activate() override;
    void UpdateAppearance() override;

    void Click(const PointerEvent& event) override;
    bool Command(UiActionCode action) override { return CommandActivate(action); }
    void WidthChanged() override;
    void HeightChanged() override;

private:
    void HoverChanged(const PointerEvent& event) override;
    void ShowTexts(std::u16string_view on, std::u16string_view off);
    void PlaceParts();

    CView* const image_;
    CLabel* const left_;
    CLabel* const right_;
    ByLook<WidgetImage> onPictures_;
    ByLook<WidgetImage> offPictures_;
    ToggleMode mode_ = ToggleMode::OnOff;
    bool on_ = false;
};

}  // namespace foyer
