#include "gui/widgets/controls/option_list.h"

#include "gui/widgets/containers/scroll_view.h"
#include "gui/widgets/controls/option_markup.h"
#include "gui/widgets/layouts/stack_layout.h"

namespace foyer {
namespace {

constexpr int kVisibleRows = 10;
constexpr int kFrameWidth = 4;  // the shadow and the border
constexpr int kThumbRoom = 12;
constexpr int kTextIndent = 10;

struct ColourProperties {
    Look look;
    PropertyId text, background;
};

constexpr ColourProperties kListColours[] = {
    {Look::Normal, PropertyId::ListTextColour, PropertyId::ListBackground},
    {Look::Focused, PropertyId::ListFocusColour, PropertyId::ListFocusBackground},
    {Look::Hover, PropertyId::ListHoverColour, PropertyId::ListHoverBackground},
};

constexpr ColourProperties kRowColours[] = {
    {Look::Normal, PropertyId::RowTextColour, PropertyId::RowBackground},
    {Look::Focused, PropertyId::RowFocusColour, PropertyId::RowFocusBackground},
    {Look::Hover, PropertyId::RowHoverColour, PropertyId::RowHoverBackground},
    {Look::HoverFocused, PropertyId::RowHoverFocusColour, PropertyId::RowHoverFocusBackground},
};

void ReadColours(const PropertyList& list, std::span<const ColourProperties> properties, ByLook<Colour>& text,
                 ByLook<Colour>& background) {
    for (const ColourProperties& entry : properties) {
        list.Read(entry.text, text[entry.look]);
        list.Read(entry.background, background[entry.look]);
    }
}

ByLook<Colour> WithFallback(ByLook<Colour> colours, const ByLook<Colour>& fallback) {
    std::ranges::transform(colours.values, fallback.values, colours.values.begin(),
                           [](Colour own, Colour other) { return own != 0 ? own : other; });
    return colours;
}

}  // namespace

COptionList::COptionList(CView* parent)
    : CWidget(parent), scroll_(Content()->Add<CScrollView>(DragAxes::Vertical)), panel_(scroll_->GetView()->AddView()) {
    GetView()->SetShadow(true);
    GetView()->SetBorder(true);
    GetView()->SetBackgroundFill(true);
    ShowFrameColours(gfx::kWhite, gfx::kBlack);
    scroll_->GetView()->SetPosition(kFrameWidth, kFrameWidth);
    scroll_->SetContent(panel_);
    panel_->SetLayout(MakeRef<CStackLayout>(Axis::Vertical));
    panel_->SetAutoHeight(true);
}

void COptionList::ApplyProperties(const PropertyList& list) {
    ApplyWidgetProperties(list);
    list.Read(PropertyId::FitRows, fitsRows_);
    list.Read(PropertyId::CloseOnOutsideRelease, closesOnOutsideRelease_);
    ReadListColours(list);
}

void COptionList::ReadListColours(const PropertyList& list) {
    ReadColours(list, kListColours, Looks().text, Looks().background);
    ReadColours(list, kRowColours, rowText_, rowBackground_);
}

void COptionList::SetOptions(WidgetOptions options) {
    CWidget::SetOptions(std::move(options));
    const auto* texts = std::get_if<OptionTexts>(&GetOptions());
    std::span<const std::u16string> items;
    if (texts) items = texts->items;
    BuildOptionRows(ParseComboTag(items) ? items.first(items.size() - 1) : items);
    FitToRows();
    MoveCursor(cursor_, Motion::Jump);
    if (!IsFocused()) Highlight(nullptr);
}

void COptionList::BuildOptionRows(std::span<const std::u16string> texts) {
    const CView::LayoutHold hold(panel_);
    highlighted_ = nullptr;
    rows_.clear();
    panel_->RemoveAllChildren();
    panel_->SetY(0);
    optionCount_ = texts.size();
    for (const std::u16string& text : texts) AddRow(text);
}

void COptionList::AddRow(std::u16string_view text) {
    auto* row = panel_->Add<CListItem>(RowWidth());
    row->SetRowOwner([this, index = RowCount()] { OnRowChosen(index); });
    rows_.push_back(row);
    ApplyFont(row->GetLabel());
    row->GetLabel()->GetView()->SetX(kTextIndent);
    row->WidthChanged();

    WidgetLooks& looks = row->Looks();
    looks.text = WithFallback(rowText_, Looks().text);
    looks.background = WithFallback(rowBackground_, Looks().background);
    const auto markup = ParseRowColourMarkup(text);
    if (markup && !markup->text.empty()) {
        looks.text[Look::Normal] = markup->textColour;
        looks.background[Look::Normal] = markup->background;
    }
    row->SetText(markup ? markup->text : text);
    row->UpdateAppearance();
}

void COptionList::FitToRows() {
    int height = 0;
    for (int i = 0; i < std::min(RowCount(), kVisibleRows); ++i) height += rows_[i]->GetView()->GetHeight();
    if (fitsRows_ && height != 0) GetView()->SetHeight(height + 2 * (kFrameWidth + Insets().y));
}

int COptionList::RowWidth() const {
    const bool mayScroll = !fitsRows_ || optionCount_ > kVisibleRows;
    return std::max(0, panel_->GetWidth() - (mayScroll ? kThumbRoom : 0));
}

void COptionList::SetValue(SettingValue value) {
    CWidget::SetValue(std::move(value));
    const auto* choice = std::get_if<OptionIndex>(&GetValue());
    if (!choice) return;
    selected_ = choice->index;
    if (!RowAt(selected_)) return;
    ShowSelection();
    if (!IsFocused()) Highlight(nullptr);
}

void COptionList::ShowSelection() {
    MoveCursor(RowAt(selected_) ? selected_ : 0, Motion::Jump);
}

void COptionList::Highlight(CListItem* row) {
    if (highlighted_ && highlighted_ != row) highlighted_->ShowAsFocused(false);
    highlighted_ = row;
    if (row) row->ShowAsFocused(true);
}

void COptionList::MoveCursor(int index, Motion motion) {
    if (rows_.empty()) return;
    cursor_ = std::clamp(index, 0, RowCount() - 1);
    Highlight(rows_[cursor_]);
    scroll_->StopFling();
    StopGlide();
    const gfx::Rect row = rows_[cursor_]->GetView()->GetBounds();
    ScrollIntoView(panel_, row, scroll_->GetView(), Axis::Vertical, Edge::Leading, 0, motion);
}

// Turns to the page that begins with the first row out of sight.
void COptionList::MoveByPage(int direction) {
    const gfx::Rect shown = scroll_->GetView()->GetBounds();
    for (int i = cursor_; RowAt(i); i += direction) {
        const gfx::Rect row = rows_[i]->GetView()->GetBounds();
        if (direction < 0 ? row.top < shown.top : row.bottom > shown.bottom) {
            return MoveCursor(i + direction * (kVisibleRows - 1));
        }
    }
}

// Also when the list is not focusable: a question row passes these keys on to it.
void COptionList::StepSelection(int direction) {
    if (rows_.empty()) return;
    selected_ = (cursor_ + direction + RowCount()) % RowCount();
    MoveCursor(selected_);
    ReportChoice(selected_);
}

void COptionList::OnRowChosen(int index) {
    if (GetView()->IsFocusable() && IsEnabled()) ReportChoice(index);
}

void COptionList::ReportChoice(int index) {
    Send({WidgetEvent::Activated, index, OptionIndex{index}});
}

void COptionList::ReportCancelled() {
    if (GetView()->IsFocusable()) Send({WidgetEvent::Cancelled});
}

bool COptionList::Command(UiActionCode action) {
    const Ref protect(this);
    switch (action) {
    case UiActionCode::Up: MoveCursor(cursor_ - 1); break;
    case UiActionCode::Down: MoveCursor(cursor_ + 1); break;
    case UiActionCode::Home: MoveCursor(0); break;
    case UiActionCode::End: MoveCursor(RowCount() - 1); break;
    case UiActionCode::PageUp: MoveByPage(-1); break;
    case UiActionCode::PageDown: MoveByPage(1); break;
    case UiActionCode::Increase: StepSelection(1); break;
    case UiActionCode::Decrease: StepSelection(-1); break;
    case UiActionCode::Select:
        if (RowAt(cursor_)) OnRowChosen(cursor_);
        break;
    case UiActionCode::Escape:
        ReportCancelled();
        Highlight(RowAt(selected_));
        break;
    case UiActionCode::Next: return CWidget::Command(action);
    default: return false;
    }
    return true;
}

void COptionList::OutsideRelease(const PointerEvent& event) {
    if (closesOnOutsideRelease_ && !(event.target && event.target->IsWithin(GetView()))) ReportCancelled();
}

void COptionList::FocusGained() {
    CWidget::FocusGained();
    Highlight(RowAt(cursor_));
}

void COptionList::FocusLost() {
    CWidget::FocusLost();
    Highlight(nullptr);
}

void COptionList::WidthChanged() {
    CWidget::WidthChanged();
    const int width = std::max(0, Content()->GetWidth() - 2 * kFrameWidth);
    for (CView* view : {scroll_->GetView(), panel_}) SetLength(view, Axis::Horizontal, width);
    const CView::LayoutHold hold(panel_);
    for (const CListItem* row : rows_) SetLength(row->GetView(), Axis::Horizontal, RowWidth());
}

void COptionList::HeightChanged() {
    CWidget::HeightChanged();
    SetLength(scroll_->GetView(), Axis::Vertical, std::max(0, Content()->GetHeight() - 2 * kFrameWidth));
}

}  // namespace foyer
