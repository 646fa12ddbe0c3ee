// CSeparatorLine: a rule between rows, in the widget's text colour.
#pragma once

#include "gui/widgets/widget.h"

namespace foyer {

class CSeparatorLine final : public CWidget {
public:
    explicit CSeparatorLine(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    CView* GetContentView() const override { return line_; }

    void WidthChanged() override;
    void HeightChanged() override;

private:
    CView* const line_;
};

}  // namespace foyer
