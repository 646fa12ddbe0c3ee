#include "gui/widgets/controls/list_item.h"

namespace foyer {
namespace {

constexpr int kRightMargin = 10;

}  // namespace

CListItem::CListItem(CView* parent, int width) : CTextLabel(parent) {
    GetView()->SetWidth(width);
    GetView()->SetFocusable(true);
    label_->SetWidthReduction(kRightMargin);
    label_->SetWordBreak(false);
    label_->SetVerticalAlignment(Alignment::Centre);
    LabelView()->SetForegroundColour(gfx::kWhite);
}

void CListItem::ShowAsFocused(bool focused) {
    focused_ = focused;
    UpdateAppearance();
}

void CListItem::ApplyProperties(const PropertyList& list) {
    CTextLabel::ApplyProperties(list);
    LabelView()->SetAutoHeight(true);
}

void CListItem::Activate() {
    // A copy, since the list may answer by making new rows.
    if (const std::function<void()> activated = activated_) activated();
}

void CListItem::Click(const PointerEvent&) {
    if (IsEnabled()) Activate();
}

}  // namespace foyer
