#include "gui/widgets/containers/question_row.h"

#include "gui/input/pointer_dispatcher.h"

namespace foyer {
namespace {

// Between the bar and the row's top and bottom, so that the bars of neighbouring rows don't touch.
constexpr int kBarGap = 3;

}  // namespace

CQuestionRowContainer::CQuestionRowContainer(CView* parent)
    : CPanelContainer(parent), bar_(Content()->AddView()), fields_(MakeRef<CDateTimeFieldLayout>()), fitHeight_([this] {
          if (Fit().height) FitHeightTo(fields_->ContentHeight());
      }) {
    SetKindKey(kKind);
    Content()->SetClipChildren(false);  // a drop-down hangs out of its row
    bar_->SendToBack();
    bar_->SetY(kBarGap);  // in the content view, whose own y would otherwise count twice
    Panel()->SetLayout(fields_);
    Panel()->AddEventHandler(fitHeight_, kViewLaidOut);
}

void CQuestionRowContainer::ApplyProperties(const PropertyList& list) {
    CPanelContainer::ApplyProperties(list);
    list.Read(PropertyId::RowMode, navigation_);
    fields_->SetSpacing(FlowSpacing::Scaled(Layout()));
    fields_->SetRightAligned(navigation_ == RowNavigation::ArrowsRightAligned);
    Panel()->Relayout();
}

void CQuestionRowContainer::WidthChanged() {
    CPanelContainer::WidthChanged();
    SetLength(bar_, Axis::Horizontal, Content()->GetWidth());
}

void CQuestionRowContainer::HeightChanged() {
    CPanelContainer::HeightChanged();
    SetLength(bar_, Axis::Vertical, std::max(0, Content()->GetHeight() - 2 * kBarGap));
}

void CQuestionRowContainer::Notify(NotifyCode code) {
    switch (code) {
    case NotifyCode::RestoreOrder: RestoreSiblingOrder(); break;
    case NotifyCode::Left:
    case NotifyCode::Right:
    case NotifyCode::Tab: Navigate(code); break;
    case NotifyCode::FocusGained:
        Highlight(focused_, true);
        LinkFocus();
        Send({.event = WidgetEvent::RowFocus});
        break;
    case NotifyCode::FocusLost:
        pointerInside_ = false;  // the keys take the light along, wherever the pointer rests
        Highlight(focused_, false);
        Post(code);
        Send({.event = WidgetEvent::RowFocus, .argument = kRowFocusLeft});
        break;
    case NotifyCode::PointerEntered: Highlight(pointerInside_, true); break;
    case NotifyCode::PointerLeft: Highlight(pointerInside_, PointerStaysInside()); break;
    default: Post(code); break;
    }
}

void CQuestionRowContainer::Navigate(NotifyCode code) {
    const bool inside =
        code == NotifyCode::Tab ? navigation_ == RowNavigation::ArrowsAndTab : navigation_ != RowNavigation::None;
    if (inside) {
        Focus(FindNeighbourWrapping(code == NotifyCode::Left ? Direction::Backward : Direction::Forward));
    } else {
        Post(code);
    }
}

// Only the parts light the bar: the pointer coming onto the row's margin from outside leaves it dark. Once lit, the
// bar stays so while the pointer moves between the parts and across the margins between them, and goes out when the
// pointer leaves the row: turned off and on again on every crossing, it would flicker and repaint the whole row.
void CQuestionRowContainer::PointerLeave(const PointerEvent& event) {
    CPanelContainer::PointerLeave(event);
    Highlight(pointerInside_, PointerStaysInside());
}

bool CQuestionRowContainer::PointerStaysInside() const {
    const CView* next = CPointerDispatcher::GetInstance().Entering();
    return pointerInside_ && next && next->IsWithin(GetView());
}

void CQuestionRowContainer::Highlight(bool& flag, bool on) {
    if (std::exchange(flag, on) != on) UpdateAppearance();
}

void CQuestionRowContainer::UpdateAppearance() {
    const bool lit = focused_ || pointerInside_;
    if (const WidgetImage& picture = Looks().face[Look::Focused]; picture.IsSet()) {
        if (lit) {
            picture.ShowOn(GetView());
        } else if (!Looks().face[Look::Normal].ShowOn(GetView())) {
            GetView()->SetShowBackgroundImage(false);
        }
        return;
    }
    const bool hoverColour = !focused_ && Looks().background[Look::Hover] != 0;
    const Colour colour = lit ? Looks().background[hoverColour ? Look::Hover : Look::Focused] : 0;
    if (colour != bar_->GetBackgroundColour()) bar_->SetBackgroundColour(colour);
}

}  // namespace foyer
