// CScaleDial: a round gauge from 0 to 900, with two needle pictures and the value as text.
#pragma once

#include <array>

#include "gui/widgets/widget.h"

namespace foyer {

class CScaleDial final : public CWidget {
public:
    explicit CScaleDial(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    void SetOptions(WidgetOptions options) override;
    void SetValue(SettingValue value) override;
    CView* GetContentView() const override { return GetView(); }
    int NeedleAngle() const { return needles_[0]->GetRotation(); }
    const CLabel& ValueLabel() const { return *label_; }

    void Draw(gfx::Canvas& canvas) override;
    void WidthChanged() override;
    void HeightChanged() override;

private:
    void PlaceParts();
    void DrawTick(gfx::Canvas& canvas, int degreesFromStart) const;

    const std::array<CView*, 2> needles_;
    CLabel* const label_;
    int startAngle_ = 0;
    int endAngle_ = 0;
    NumberFormat format_ = NumberFormat::SignedDecimal;
};

}  // namespace foyer
