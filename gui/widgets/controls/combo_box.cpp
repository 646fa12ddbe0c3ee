#include "gui/widgets/controls/combo_box.h"

#include "gui/input/focus_group.h"
#include "gui/widgets/controls/option_markup.h"
#include "gui/widgets/widget_context.h"

namespace foyer {
namespace {

constexpr int kDropDownGap = 2;
constexpr size_t kShownRows = 10;  // the drop-down scrolls through more
constexpr int kButtonMargins = 3;  // the room on either side of the button, in horizontal margins
constexpr uint8_t kDisabledButtonAlpha = 90;

constexpr Look kEnabledLooks[] = {Look::Normal, Look::Focused, Look::Hover, Look::HoverFocused};

CView* ComponentAbove(const CView* view) {
    CView* above = view ? view->GetParent() : nullptr;
    while (above && !above->GetListener()) above = above->GetParent();
    return above;
}

}  // namespace

CComboBox::CComboBox(CView* parent)
    : CTextWidget(parent), button_(Content()->Add<CPushButton>()), list_(GetView()->Add<COptionList>()) {
    GetView()->SetBackgroundFill(true);
    ShowTagMode(false);
    label_->SetMultiLine(false);
    label_->SetWordBreak(false);
    button_->OnActivated([this] { OnButton(); });
    list_->SetCallback([this](void*, WidgetAction& action) { OnList(action); });
    list_->SetFocusable(true);
    list_->GetView()->SetVisible(false);
}

CComboBox::~CComboBox() {
    if (open_) SetGuiIdle(true);
}

void CComboBox::ApplyProperties(const PropertyList& list) {
    Looks() = styledLooks_;
    ShowTagMode(false);
    CTextWidget::ApplyProperties(list);
    styledLooks_ = Looks();
    styledShadow_ = GetView()->HasShadow();
    styledBorder_ = GetView()->HasBorder();

    if (const auto down = ReadAlignment(list, PropertyId::TextAlign)) label_->SetVerticalAlignment(*down);
    if (const auto margin = list.Get<int>(PropertyId::TextRightMargin)) label_->SetWidthReduction(*margin);
    if (const auto width = list.Get<int>(PropertyId::DropButtonWidth)) button_->GetView()->SetWidth(*width);
    if (const auto height = list.Get<int>(PropertyId::DropButtonHeight)) button_->GetView()->SetHeight(*height);
    ReadTextX(list);
    list.Read(PropertyId::OpenUpwards, opensUpwards_);
    button_->Looks().face = Looks().face;
    button_->UpdateAppearance();

    list_->SetFontFamily(GetFontFamily());
    list_->SetFontSize(GetFontSize());
    list_->Looks().text[Look::Disabled] = Looks().text[Look::Disabled];
    list_->ReadListColours(list);
    rowsStale_ = true;
    PlaceParts();
    ShowTitle();
}

void CComboBox::PlaceParts() {
    CView* button = button_->GetView();
    const int room = kButtonMargins * Insets().x;
    const int width = GetView()->GetWidth();
    MoveTo(button,
           {width - room - button->GetWidth(), (GetView()->GetHeight() - button->GetHeight()) / 2 - Insets().y});
    // Less the title's own x too, so that a title placed further right still ends before the button.
    SetLength(LabelView(), Axis::Horizontal, std::max(0, width - 2 * room - button->GetWidth() - LabelView()->GetX()));
    SpanLabelOverHeight();
}

void CComboBox::WidthChanged() {
    CTextWidget::WidthChanged();
    PlaceParts();
}

void CComboBox::HeightChanged() {
    CTextWidget::HeightChanged();
    PlaceParts();
}

void CComboBox::SetOptions(WidgetOptions options) {
    CTextWidget::SetOptions(std::move(options));
    rowsStale_ = true;
    if (open_) FillDropDown();
    ShowTitle();
}

void CComboBox::SetValue(SettingValue value) {
    // A refresh that changes nothing must not take the cursor from under the user's keys.
    const bool changed = value != GetValue();
    CTextWidget::SetValue(std::move(value));
    if (open_ && changed) FillDropDown();
    ShowTitle();
}

void CComboBox::ShowTitle() {
    const auto* options = std::get_if<OptionTexts>(&GetOptions());
    const auto* choice = std::get_if<OptionIndex>(&GetValue());
    const int index = choice ? choice->index : 0;
    if (!options || !HasValue(GetValue()) || index < 0 || index >= std::ssize(options->items))
        return UpdateAppearance();

    // The style's colours first: a plain option chosen after a coloured one must not keep its colours.
    Looks() = styledLooks_;
    const std::u16string& chosen = options->items[index];
    const auto tag = ParseComboTag(options->items);
    const auto markup = ParseRowColourMarkup(chosen);
    std::u16string title = options->title.value_or(markup ? markup->text : chosen);
    ShowTagMode(tag && tag->replacesTitle);
    if (tagMode_) {
        title = tag->text;
        for (const Look look : kEnabledLooks) Looks().text[look] = tag->colour;
    } else if (markup && !markup->text.empty()) {
        title = markup->text;
        for (const Look look : kEnabledLooks) {
            Looks().text[look] = markup->textColour;
            Looks().frameFill[look] = markup->background;
        }
    }
    if (!title.empty() && title != GetText()) label_->SetText(title);
    UpdateAppearance();
}

void CComboBox::ShowTagMode(bool on) {
    tagMode_ = on;
    GetView()->SetShadow(!on && styledShadow_);
    GetView()->SetBorder(!on && styledBorder_);
    button_->SetState(on ? WidgetState::Hidden : GetState());
}

void CComboBox::SetState(WidgetState state) {
    if (state != WidgetState::Normal) CloseDropDown();
    CTextWidget::SetState(state);
    button_->GetView()->SetAlpha(IsEnabled() ? gfx::kOpaque : kDisabledButtonAlpha);
    ShowTagMode(tagMode_);
}

// A look counts only when it has a text colour of its own.
void CComboBox::UpdateAppearance() {
    const ByLook<Colour>& text = Looks().text;
    Look look = Look::Normal;
    if (IsFocused() && text[Look::Focused] != 0) look = Look::Focused;
    if (IsHovered() && text[Look::Hover] != 0) look = IsFocused() ? Look::HoverFocused : Look::Hover;
    if (GetState() == WidgetState::Disabled && text[Look::Disabled] != 0) look = Look::Disabled;
    ShowTextColour(LabelView(), look == Look::HoverFocused && text[look] == 0 ? text[Look::Hover] : text[look]);
    ShowFrameColours(Looks().frameBorder[look], Looks().frameFill[look]);
}

// The rows are made when they are first needed: a page has many combo boxes, and few are ever opened.
void CComboBox::FillDropDown() {
    SetLength(list_->GetView(), Axis::Horizontal, GetView()->GetWidth());
    if (std::exchange(rowsStale_, false)) list_->SetOptions(GetOptions());
    // As many titles high as it shows rows, whatever the rows' own height.
    const auto* options = std::get_if<OptionTexts>(&GetOptions());
    const int shown = options ? static_cast<int>(std::min(options->items.size(), kShownRows)) : 0;
    SetLength(list_->GetView(), Axis::Vertical, LabelView()->GetHeight() * shown);
    list_->SetValue(GetValue());
    list_->ShowSelection();
}

int CComboBox::DropDownY() const {
    const CView* view = GetView();
    const int height = list_->GetView()->GetHeight();
    const int below = view->GetHeight() + ScaleY(kDropDownGap);
    const CView* bound = ComponentAbove(ComponentAbove(view));
    if (!opensUpwards_ || !bound || view->GetAbsY() + below + height <= bound->GetBounds().bottom) return below;

    // Where there is no room above either, it covers the title rather than lose rows.
    const CView* clip = view->FindClipAncestor();
    const int highest = (clip ? clip->GetAbsY() : 0) - view->GetAbsY();
    return std::max(-height - ScaleY(kDropDownGap), highest);
}

void CComboBox::OpenDropDown() {
    if (open_ || !IsEnabled()) return;
    open_ = true;
    FillDropDown();
    list_->GetView()->SetPosition(0, DropDownY());
    list_->GetView()->SetVisible(true);
    if (CView* row = ComponentAbove(GetView())) row->BringToFront();
    GetView()->BringToFront();
    SetGuiIdle(false);
}

void CComboBox::CloseDropDown() {
    if (!std::exchange(open_, false)) return;
    list_->GetView()->SetVisible(false);
    CView* parent = GetView()->GetParent();
    if (parent && parent->GetLayout()) parent->GetLayout()->Relink(parent);
    Post(NotifyCode::RestoreOrder);
    Post(NotifyCode::ChildResized);
    SetGuiIdle(true);
}

void CComboBox::OnButton() {
    if (open_) return CloseDropDown();
    const Ref protect(this);
    FocusGroup().SetFocus(GetView());
    OpenDropDown();
}

void CComboBox::OnList(WidgetAction& action) {
    CloseDropDown();
    if (action.event == WidgetEvent::Activated) action = Send(action);
}

bool CComboBox::Command(UiActionCode action) {
    const Ref protect(this);
    if (open_) {
        if (action != UiActionCode::Left && action != UiActionCode::Right) return list_->Command(action);
        CloseDropDown();
    } else if (action == UiActionCode::Select) {
        OpenDropDown();
    } else if ((action == UiActionCode::Increase || action == UiActionCode::Decrease) && IsEnabled()) {
        FillDropDown();
        list_->Command(action);
    } else {
        return CTextWidget::Command(action);
    }
    return true;
}

void CComboBox::Click(const PointerEvent&) {
    open_ ? CloseDropDown() : OpenDropDown();
}

void CComboBox::OutsideRelease(const PointerEvent& event) {
    if (!event.target || !event.target->IsWithin(GetView())) CloseDropDown();
}

void CComboBox::FocusLost() {
    CTextWidget::FocusLost();
    CloseDropDown();
}

}  // namespace foyer
