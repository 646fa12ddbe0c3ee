#include "gui/widgets/controls/text_widget.h"

namespace foyer {
namespace {

constexpr int kDefaultFontSize = 20;

}  // namespace

CTextWidget::CTextWidget(CView* parent) : CReactiveWidget(parent), label_(Content()->Add<CLabel>()) {
    label_->SetFontSize(ScaleY(kDefaultFontSize));
    LabelView()->SetForegroundColour(WidgetLooks::kDefaultText);
}

void CTextWidget::ApplyProperties(const PropertyList& list) {
    CReactiveWidget::ApplyProperties(list);
    ApplyFont(label_);
}

void CTextWidget::UpdateAppearance() {
    CReactiveWidget::UpdateAppearance();
    ShowBackground(GetView(), Looks().background, CurrentLook());
    ShowTextColour(LabelView(), Looks().text[CurrentLook()]);
}

void CTextWidget::ReadTextX(const PropertyList& list) const {
    if (const auto x = list.Get<int>(PropertyId::TextX)) LabelView()->SetX(*x);
}

void CTextWidget::SpanLabelOverHeight() const {
    Content()->SetClipChildren(false);
    label_->SetPadding(0, Insets().y);
    LabelView()->SetY(-Insets().y);
    SetLength(LabelView(), Axis::Vertical, GetView()->GetHeight());
}

std::optional<Alignment> ReadAlignment(const PropertyList& list, PropertyId id) {
    const auto placement = list.Get<TextPlacement>(id);
    if (!placement) return std::nullopt;
    switch (*placement) {
    case TextPlacement::Centre: return Alignment::Centre;
    case TextPlacement::End: return Alignment::End;
    default: return Alignment::Start;
    }
}

}  // namespace foyer
