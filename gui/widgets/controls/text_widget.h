// CTextWidget: the base of the widgets that show their value as a text, in a colour that follows their look.
#pragma once

#include "gui/text/label.h"
#include "gui/widgets/widget.h"

namespace foyer {

class CTextWidget : public CReactiveWidget {
public:
    const std::u16string& GetText() const { return label_->GetText(); }
    CLabel* GetLabel() const { return label_; }

    // An override calls this first.
    void ApplyProperties(const PropertyList& list) override;
    CView* GetContentView() const override { return LabelView(); }
    // The frame, the background and the text.
    void UpdateAppearance() override;

protected:
    explicit CTextWidget(CView* parent);

    CView* LabelView() const { return label_->GetView(); }
    void ReadTextX(const PropertyList& list) const;
    // For a text of one line. It gets the whole height, so that margins place it but cannot cut it off.
    void SpanLabelOverHeight() const;

    CLabel* const label_;
};

// The property as an alignment, if the list has it.
std::optional<Alignment> ReadAlignment(const PropertyList& list, PropertyId id);

}  // namespace foyer
