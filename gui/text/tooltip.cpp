#include "gui/text/tooltip.h"

#include "gui/text/label.h"
#include "gui/widgets/design_scale.h"

namespace foyer {
namespace {

constexpr int kMargin = 3;
constexpr int kFontSize = 12;
constexpr int kLabelWidth = 300;
constexpr int kInitialSize = 100;

}  // namespace

CToolTip::CToolTip(CView* parent) : CControl(parent) {
    GetView()->SetAutoHeight(true);

    label_ = GetView()->Add<CLabel>();
    label_->SetFontSize(ScaleY(kFontSize));
    CView* text = label_->GetView();
    text->SetForegroundColour(gfx::kBlack);
    text->SetAutoHeight(true);
    text->SetWidth(kLabelWidth);
    // In from the start: a label that moved in only when the box is first placed would take the bottom margin of
    // that first box, as the box's height follows its label.
    text->SetPosition(kMargin, kMargin);
    label_->SetVerticalAlignment(Alignment::Centre);

    GetView()->SetSize(kInitialSize, kInitialSize);
    GetView()->SetBackgroundColour(gfx::kWhite);
    GetView()->SetVisible(false);
}

std::u16string_view CToolTip::GetText() const {
    return label_->GetText();
}

void CToolTip::SetText(std::u16string_view text) {
    label_->SetText(text);
    GetView()->SetSize(label_->GetView()->GetWidth() + 2 * kMargin, label_->GetView()->GetHeight() + 2 * kMargin);
    label_->GetView()->Redraw();
}

void CToolTip::XChanged() {
    label_->GetView()->SetX(kMargin);
}

void CToolTip::YChanged() {
    label_->GetView()->SetY(kMargin);
}

void CToolTip::WidthChanged() {
    label_->GetView()->SetWidth(GetView()->GetWidth() - 2 * kMargin);
}

}  // namespace foyer
