// CLevelBar: a bar that is filled to a whole percentage. Its value is a Level, or a number of percent.
#pragma once

#include "gui/widgets/widget.h"

namespace foyer {

class CLevelBar final : public CWidget {
public:
    explicit CLevelBar(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    void SetValue(SettingValue value) override;
    void SetState(WidgetState state) override;
    CView* GetContentView() const override { return GetView(); }
    int FillWidth() const { return fill_->GetWidth(); }
    Colour FillColour() const { return fill_->GetBackgroundColour(); }

    void WidthChanged() override;
    void HeightChanged() override;

private:
    void ShowFill();

    CView* const fill_;
    int percent_ = 0;
    Colour fillColour_ = 0;  // the style's until the first value, then orange
};

}  // namespace foyer
