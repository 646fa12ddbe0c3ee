#include "engine/textui/popup_list.h"

#include <algorithm>

#include "engine/console/text_layout.h"

namespace foyer {
namespace {

constexpr size_t kPadding = 4;
constexpr size_t kTitlePadding = 7;
constexpr size_t kSpareColumns = 3;  // for the scroll bar and the shadow
constexpr size_t kSpareRows = 10;

}  // namespace

UiPopupList::UiPopupList(Mode mode, std::u16string title, std::u16string help)
    : UiPopup(mode == Mode::Menu ? Layout::Partitioned : Layout::Plain, std::move(title), std::move(help)),
      mode_(mode) {
    SetItems({});
}

void UiPopupList::SetItems(std::vector<PopupListItem> items) {
    items_ = std::move(items);
    selected_ = first_ = 0;

    size_t width = 0;
    for (const PopupListItem& item : items_) width = std::max(width, TextColumns(item.text));
    if (!Title().empty()) width = std::max(width, TextColumns(Title()) + kTitlePadding);
    if (!Help().empty()) width = std::max(width, WidestLine(Help()) + kPadding);
    // Held to the screen, with a long title cut to the inside of the frame.
    width = std::min(width + kPadding, ConsoleSize().columns - kSpareColumns + 1);

    const size_t maxHeight = ConsoleSize().rows - kSpareRows;
    const bool scrolls = items_.size() + 2 > maxHeight;
    SetDimensions(width + scrolls, scrolls ? maxHeight : items_.size() + 2);
    snapshot_.Revert();
}

bool UiPopupList::IsSelectable(size_t index) const {
    return index < items_.size() && items_[index].kind == PopupListItem::Kind::Normal;
}

void UiPopupList::Select(size_t index) {
    selected_ = index < items_.size() ? index : 0;
    if (!IsSelectable(selected_)) Step(1);
}

// Goes round the list once at most, so a list with nothing to choose keeps its selection.
void UiPopupList::Step(size_t distance) {
    for (size_t tried = 0; tried < items_.size(); ++tried) {
        selected_ = (selected_ + distance) % items_.size();
        if (IsSelectable(selected_)) return;
    }
}

bool UiPopupList::HandleAction(const ActionRecord& action) {
    if (action.Key() == nullptr) return false;
    const UiActionCode code = action.Code();
    const size_t page = mode_ == Mode::Options ? Less(VisibleCount(), 1) : 0;
    if (code == UiActionCode::Up) Step(Less(items_.size(), 1));
    if (code == UiActionCode::Down) Step(1);
    if (code == UiActionCode::PageUp) selected_ = Less(selected_, page);
    if (code == UiActionCode::PageDown) selected_ = std::min(selected_ + page, Less(items_.size(), 1));
    return true;
}

// A selection above the window starts it. One below it ends it when it is the next row down or lies near the list's
// end; after a longer jump it starts the window.
void UiPopupList::FollowSelection() {
    if (!Scrolls()) return;
    const size_t shown = VisibleCount();
    const size_t last = first_ + shown - 1;
    if (selected_ < first_) {
        first_ = selected_;
    } else if (selected_ > last) {
        const bool nearTheEnd = selected_ + shown > items_.size();
        first_ = nearTheEnd || selected_ == last + 1 ? selected_ + 1 - shown : selected_;
    }
}

void UiPopupList::Draw() {
    UiPopup::Draw();
    FollowSelection();
    for (size_t row = 0; row < VisibleCount(); ++row) DrawItem(first_ + row);
    if (!Scrolls()) return;

    const TextRect bar = {Area().left + Area().width - 2, Area().top + 1, 1, VisibleCount()};
    const size_t last = first_ + VisibleCount() - 1;
    DrawScrollBar(bar, bar.height * first_ / items_.size(), bar.height * last / items_.size(), Attribute());
}

void UiPopupList::DrawItem(size_t index) const {
    const PopupListItem& item = items_[index];
    if (item.kind == PopupListItem::Kind::Separator) {
        return DrawSeparator({Area().left, 0, Area().width - Scrolls(), 0}, RowOf(index));
    }
    uint8_t attribute = index == selected_ ? kBrightText : Attribute();
    if (item.kind == PopupListItem::Kind::Greyed) attribute = WithForeground(kNormalText);
    WriteTextAt(Area().left + 2, RowOf(index), CutToColumns(item.text, Area().width - kPadding - Scrolls()), attribute);
}

}  // namespace foyer
