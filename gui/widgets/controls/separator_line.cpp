#include "gui/widgets/controls/separator_line.h"

#include "gui/widgets/gradient_indicator.h"

namespace foyer {
namespace {

constexpr int kThickness = 2;

}  // namespace

CSeparatorLine::CSeparatorLine(CView* parent) : CWidget(parent), line_(Content()->Add<GradientIndicator>()->GetView()) {
    line_->SetHeight(kThickness);
}

void CSeparatorLine::ApplyProperties(const PropertyList& list) {
    ApplyWidgetProperties(list);
    const Colour colour = Looks().text[Look::Normal];
    line_->SetForegroundColour(colour != 0 ? colour : gfx::kWhite);
}

void CSeparatorLine::WidthChanged() {
    CWidget::WidthChanged();
    SetLength(line_, Axis::Horizontal, Content()->GetWidth());
}

// With each height, not only with the y: else a line would stay where an earlier height put it, even below a view
// that has since grown shorter.
void CSeparatorLine::HeightChanged() {
    CWidget::HeightChanged();
    line_->SetY(Content()->GetHeight() / 2);
}

}  // namespace foyer
