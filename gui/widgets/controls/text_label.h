// CTextLabel: titles, prompts and read-only values. It can take the size of its text, and reports a click.
#pragma once

#include "gui/widgets/controls/text_widget.h"

namespace foyer {

class CTextLabel : public CTextWidget {
public:
    explicit CTextLabel(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    void SetValue(SettingValue value) override;
    void SetText(std::u16string_view text);

    void Click(const PointerEvent& event) override;
    void WidthChanged() override;
    void HeightChanged() override;

private:
    void FitToText();

    int leastHeight_ = 0;  // while the height follows a text
};

}  // namespace foyer
