// CToolTip: a white box that grows to its text. The caller places and shows its view.
#pragma once

#include <string_view>

#include "gui/view/control.h"

namespace foyer {

class CLabel;

class CToolTip final : public CControl {
public:
    explicit CToolTip(CView* parent);

    void SetText(std::u16string_view text);
    std::u16string_view GetText() const;

    void XChanged() override;
    void YChanged() override;
    void WidthChanged() override;

private:
    CLabel* label_ = nullptr;
};

}  // namespace foyer
