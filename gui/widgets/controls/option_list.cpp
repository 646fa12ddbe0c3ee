#include "gui/widgets/controls/option_list.h"

#include "gui/widgets/containers/scroll_view.h"
#include "gui/widgets/controls/option_markup.h"
#include "gui/widgets/layouts/stack_layout.h"

namespace foyer {
namespace {

constexpr int kMostVisibleRows = 10;
constexpr int kFrameRoom = 8;  // what the list is taller than the rows it shows
constexpr int kViewportIndent = 1;
constexpr int kViewportRoom = 4;  // what the viewport is narrower than the content
constexpr int kRowRoom = 10;      // on the right of the rows, for the scroll thumb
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
    scroll_->SetContent(panel_);
    panel_->SetLayout(MakeRef<CStackLayout>(Axis::Vertical));
    // Always, also for a list of fixed height: that one scrolls through its rows too.
    panel_->SetAutoHeight(true);
    PlaceViewport();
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
    if (!texts) return;
    const std::span<const std::u16string> items = texts->items;
    BuildOptionRows(ParseComboTag(items) ? items.first(items.size() - 1) : items);
    FitToRows();
    // A refill is a new listing, such as another folder's files, and is shown from its top.
    panel_->SetY(0);
    MoveCursor(cursor_, Motion::Jump);
    if (!IsFocused()) Highlight(nullptr);
}

// The rows that are there already take the new texts.
void COptionList::BuildOptionRows(std::span<const std::u16string> texts) {
    const CView::LayoutHold hold(panel_);
    while (std::ssize(rows_) > std::ssize(texts)) {
        if (highlighted_ == rows_.back()) highlighted_ = nullptr;
        rows_.back()->GetView()->RemoveFromParent();
        rows_.pop_back();
    }
    for (size_t i = 0; i < texts.size(); ++i) FillRow(i < rows_.size() ? *rows_[i] : AddRow(), texts[i]);
}

CListItem& COptionList::AddRow() {
    auto* row = panel_->Add<CListItem>(RowWidth());
    row->SetRowOwner([this, index = RowCount()] { OnRowChosen(index); });
    rows_.push_back(row);
    ApplyFont(row->GetLabel());
    return *row;
}

void COptionList::FillRow(CListItem& row, std::u16string_view text) {
    // Also for a row that is there already: it must not keep the colours of the option that it showed before.
    WidgetLooks& looks = row.Looks();
    looks.text = WithFallback(rowText_, Looks().text);
    looks.background = WithFallback(rowBackground_, Looks().background);
    const auto markup = ParseRowColourMarkup(text);
    if (markup && markup->length != 0) {
        looks.text[Look::Normal] = markup->textColour;
        looks.background[Look::Normal] = markup->background;
    }
    row.GetLabel()->GetView()->SetX(kTextIndent);
    row.WidthChanged();
    row.SetText(markup ? markup->text : text);
    row.UpdateAppearance();
}

void COptionList::FitToRows() {
    int height = 0;
    for (int i = 0; i < VisibleRows(); ++i) height += rows_[i]->GetView()->GetHeight();
    // A list of fixed height keeps it: one that followed its content would grow at every refill.
    if (fitsRows_ && height != 0) GetView()->SetHeight(height + kFrameRoom + 2 * Insets().y);
}

int COptionList::VisibleRows() const {
    return std::min(RowCount(), kMostVisibleRows);
}

int COptionList::RowWidth() const {
    return std::max(0, panel_->GetWidth() - kRowRoom);
}

void COptionList::SetValue(SettingValue value) {
    CWidget::SetValue(std::move(value));
    const auto* choice = std::get_if<OptionIndex>(&GetValue());
    if (!choice) return;
    selected_ = choice->index;
    if (!RowAt(selected_)) return;
    cursor_ = selected_;
    // The owner sets the value after each choice: a list with the focus goes on showing where its cursor is.
    Highlight(IsFocused() ? rows_[cursor_] : nullptr);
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
    ScrollIntoView(panel_, row, scroll_->GetView(), Axis::Vertical, Edge::Leading, ScaleY(frame_.shadowSize), motion);
}

// Turns to the page that begins with the first row out of sight.
void COptionList::MoveByPage(int direction) {
    const gfx::Rect shown = scroll_->GetView()->GetBounds();
    for (int i = cursor_; RowAt(i); i += direction) {
        const gfx::Rect row = rows_[i]->GetView()->GetBounds();
        if (direction < 0 ? row.top < shown.top : row.bottom > shown.bottom) {
            return MoveCursor(i + direction * (VisibleRows() - 1));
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

// Inside a modal dialog too: the dialog that waits for a choice ends its loop on hearing it, and the other modal
// pages, such as the profile page's file lists, go on after theirs.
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

// A release on the list's own frame or scroll thumb, after a drag that began outside it, does not close it.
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

void COptionList::PlaceViewport() {
    MoveTo(scroll_->GetView(), {Content()->GetX() + kViewportIndent, Content()->GetY() + frame_.shadowSize});
}

void COptionList::WidthChanged() {
    CWidget::WidthChanged();
    PlaceViewport();
    const int width = std::max(0, Content()->GetWidth() - kViewportRoom);
    for (CView* view : {scroll_->GetView(), panel_}) SetLength(view, Axis::Horizontal, width);
    const CView::LayoutHold hold(panel_);
    for (const CListItem* row : rows_) SetLength(row->GetView(), Axis::Horizontal, RowWidth());
}

void COptionList::HeightChanged() {
    CWidget::HeightChanged();
    PlaceViewport();
    SetLength(scroll_->GetView(), Axis::Vertical, std::max(0, Content()->GetHeight() - 2 * frame_.shadowSize));
}

}  // namespace foyer
