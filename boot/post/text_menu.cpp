// The post manager's menu. An entry's callback may change the caller's entries, so they are read again after each.
#include <algorithm>

#include "boot/post/text_boxes.h"
#include "engine/hii/strings.h"
#include "engine/textui/popup_list.h"

namespace foyer {
namespace {

bool IsHidden(const PostMenuItem& entry) {
    return entry.state == MenuItemState::Hidden || entry.state == MenuItemState::ExitKey;
}

bool IsExitKey(const PostMenuItem& entry) {
    return entry.state == MenuItemState::ExitKey;
}

bool HasHotKey(const PostMenuItem& entry, const ActionRecord& action) {
    return entry.hotKey != PostKey{} && action.Is(entry.hotKey);
}

class Menu : public UiPopupList {
public:
    Menu(HiiHandle strings, uint16_t titleToken, uint16_t helpToken, std::span<PostMenuItem> entries, size_t preferred)
        : UiPopupList(Mode::Menu, LookupHiiString(strings, titleToken), LookupHiiString(strings, helpToken)),
          strings_(strings),
          titleToken_(titleToken),
          entries_(entries) {
        ReadEntries();
        Select(IsSelectable(PositionOf(preferred)) ? PositionOf(preferred) : 0);
        if (shown_.empty()) status_ = EFI_UNSUPPORTED;
    }

    // Set once the menu has ended.
    std::optional<EFI_STATUS> Status() const { return status_; }
    // The caller's index of the entry that was chosen, else of the highlighted one.
    size_t Chosen() const { return chosen_.value_or(order_[Selected()]); }

    bool HandleAction(const ActionRecord& action) override {
        if (action.Key() == nullptr) return false;
        const auto isItsExitKey = [&action](const auto& entry) { return IsExitKey(entry) && HasHotKey(entry, action); };
        const bool escapes = action.Code() == UiActionCode::Escape && std::ranges::none_of(entries_, IsExitKey);
        if (escapes || std::ranges::any_of(entries_, isItsExitKey)) {
            status_ = EFI_ABORTED;
        } else if (action.Code() == UiActionCode::Select) {
            if (IsSelectable(Selected())) MenuEntryChosen(Selected());
            // Only Enter takes the title again: a hot key's callback leaves it as it was.
            SetTitle(LookupHiiString(strings_, titleToken_));
        } else if (const auto position = FindHotKey(action)) {
            if (IsSelectable(*position)) Select(*position);
            MenuEntryChosen(*position);
        } else {
            UiPopupList::HandleAction(action);
        }
        return true;
    }

private:
    size_t PositionOf(size_t index) const { return std::ranges::find(order_, index) - order_.begin(); }

    void ReadEntries() {
        order_.clear();
        std::vector<size_t> hidden;
        std::vector<PopupListItem> shown;
        for (size_t index = 0; index < entries_.size(); ++index) {
            PostMenuItem& entry = entries_[index];
            if (entry.token == PostMenuItem::kHiddenToken && !IsHidden(entry)) entry.state = MenuItemState::Hidden;
            (IsHidden(entry) ? hidden : order_).push_back(index);
            if (!IsHidden(entry)) shown.push_back(ListItemOf(entry));
        }
        order_.insert(order_.end(), hidden.begin(), hidden.end());
        if (shown != shown_) SetItems(shown_ = std::move(shown));
    }

    PopupListItem ListItemOf(const PostMenuItem& entry) const {
        using Kind = PopupListItem::Kind;
        if (entry.token == PostMenuItem::kSeparatorToken) return {{}, Kind::Separator};
        return {LookupHiiString(strings_, entry.token),
                entry.state == MenuItemState::Greyed ? Kind::Greyed : Kind::Normal};
    }

    // From the selection on, and round the list.
    std::optional<size_t> FindHotKey(const ActionRecord& action) const {
        for (size_t distance = 0; distance < order_.size(); ++distance) {
            const size_t position = (Selected() + distance) % order_.size();
            const PostMenuItem& entry = entries_[order_[position]];
            if (entry.state != MenuItemState::Greyed && HasHotKey(entry, action)) return position;
        }
        return std::nullopt;
    }

    // An entry with a callback leaves the menu open, on the entries as the callback has left them.
    void MenuEntryChosen(size_t position) {
        const size_t index = order_[position];
        const size_t selected = Selected();
        if (const PostMenuItem& entry = entries_[index]; entry.callback != nullptr) {
            auto argument = static_cast<uint16_t>(position);
            entry.callback(entry.userData, this, &argument);
            ReadEntries();
            Select(selected);
            // The callback has taken the highlighted place away from the shown entries, and left nothing to run there.
            if (const PostMenuItem& now = entries_[order_[selected]]; IsHidden(now) && now.callback == nullptr) {
                status_ = EFI_SUCCESS;
                return;
            }
        }
        if (entries_[index].callback == nullptr || shown_.empty()) {
            chosen_ = index;
            status_ = EFI_SUCCESS;
        }
    }

    HiiHandle strings_;
    uint16_t titleToken_;
    std::span<PostMenuItem> entries_;
    std::vector<size_t> order_;  // the caller's indexes: the shown entries, then the hidden ones
    std::vector<PopupListItem> shown_;
    std::optional<size_t> chosen_;
    std::optional<EFI_STATUS> status_;
};

}  // namespace

EFI_STATUS TextPostMenu(HiiHandle strings, uint16_t titleToken, uint16_t helpToken, PostMenuItem* items,
                        uint16_t itemCount, uint16_t* selected) {
    if (items == nullptr || itemCount == 0 || selected == nullptr) return EFI_INVALID_PARAMETER;
    Menu menu(strings != nullptr ? strings : kOwnStrings, titleToken, helpToken, {items, itemCount}, *selected);
    RunModal(menu, [&menu] { return menu.Status().has_value(); });
    if (menu.Status() != EFI_UNSUPPORTED) *selected = static_cast<uint16_t>(menu.Chosen());
    return *menu.Status();
}

}  // namespace foyer
