#include "gui/text/tooltip.h"

#include "gui/text/label.h"
#include "gui/widgets/design_scale.h"

namespace foyer {
namespace {

constexpr int kMargin = 3;
constexpr int kFontSize = 12;
constexpr int kInitialSize = 100;

}  // namespace

CToolTip::CToolTip(CView* parent) : CControl(parent), label_(GetView()->Add<CLabel>()) {
    label_->SetFontSize(ScaleY(kFontSize));
    label_->GetView()->SetForegroundColour(gfx::kBlack);
    label_->GetView()->SetAutoHeight(true);
    label_->GetView()->SetPosition(kMargin, kMargin);

    GetView()->SetVisible(false);
    GetView()->SetSize(kInitialSize, kInitialSize);
    GetView()->SetBackgroundColour(gfx::kWhite);
}

std::u16string_view CToolTip::GetText() const {
    return label_->GetText();
}

void CToolTip::SetText(std::u16string_view text) {
    label_->SetText(text);
    GetView()->SetSize(label_->GetView()->GetWidth() + 2 * kMargin, label_->GetView()->GetHeight() + 2 * kMargin);
}

void CToolTip::WidthChanged() {
    label_->GetView()->SetWidth(GetView()->GetWidth() - 2 * kMargin);
}

}  // namespace foyer
