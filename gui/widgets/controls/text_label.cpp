#include "gui/widgets/controls/text_label.h"

namespace foyer {
namespace {

constexpr int kDefaultLabelWidth = 300;

}  // namespace

CTextLabel::CTextLabel(CView* parent) : CTextWidget(parent) {
    label_->SetVerticalAlignment(Alignment::Start);
    LabelView()->SetAutoHeight(true);
    LabelView()->SetWidth(kDefaultLabelWidth);
}

void CTextLabel::ApplyProperties(const PropertyList& list) {
    CTextWidget::ApplyProperties(list);
    if (const auto across = ReadAlignment(list, PropertyId::TextAlign)) label_->SetHorizontalAlignment(*across);
    if (const auto down = ReadAlignment(list, PropertyId::TextAlignVertical)) {
        label_->SetVerticalAlignment(*down);
        LabelView()->SetVerticalAlignment(*down);  // for a text that is lower than the fixed height
    }
    list.Read(PropertyId::FixedHeight, leastHeight_);
    if (!Fit().height) leastHeight_ = GetView()->GetHeight();
    LabelView()->SetAutoHeight(Fit().height);
    LabelView()->SetAutoWidth(Fit().width);
    HeightChanged();
    UpdateAppearance();
}

void CTextLabel::SetValue(SettingValue value) {
    CTextWidget::SetValue(std::move(value));
    SetText(ValueText().value_or(GetText()));
}

void CTextLabel::SetText(std::u16string_view text) {
    label_->SetText(text);
    FitToText();
}

void CTextLabel::FitToText() {
    const CView* text = LabelView();
    const bool empty = GetText().empty();
    if (text->IsAutoHeight()) {
        const int height = text->GetHeight() > leastHeight_ ? text->GetHeight() + 2 * Insets().y : leastHeight_;
        SetLength(GetView(), Axis::Vertical, empty ? 0 : height);
    }
    if (text->IsAutoWidth()) SetLength(GetView(), Axis::Horizontal, empty ? 0 : text->GetWidth() + 2 * Insets().x);
}

void CTextLabel::Click(const PointerEvent&) {
    if (!IsEnabled()) return;
    UpdateAppearance();
    Send({WidgetEvent::LabelClicked});
}

void CTextLabel::WidthChanged() {
    CTextWidget::WidthChanged();
    const int width = Content()->GetWidth() - LabelView()->GetX();
    if (LabelView()->IsAutoWidth() || LabelView()->GetWidth() == width) return;
    LabelView()->SetWidth(width);
    if (GetText().empty()) return;
    label_->FitView();  // the lines break anew
    FitToText();
}

void CTextLabel::HeightChanged() {
    CTextWidget::HeightChanged();
    if (!LabelView()->IsAutoHeight()) SetLength(LabelView(), Axis::Vertical, Content()->GetHeight());
}

}  // namespace foyer
