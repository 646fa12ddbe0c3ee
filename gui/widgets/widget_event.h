// What widgets report to their owner.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "gui/widgets/setting_value.h"

namespace foyer {

// A key that a page had no use for, and each key of a masked edit box, is reported with its UiActionCode as the event.
// The numbers overlap on purpose: Enter is Activated and Escape is Cancelled.
enum class WidgetEvent : uint32_t {
    RowFocus = 3,      // the focus entered a row; with kRowFocusLeft, it left
    Activated = 9,     // click, Enter, or a committed `value`
    Cancelled = 13,    // Escape, or a release outside a pop-up list
    Timer = 23,        // a page's timer; with kEditorOpened or kEditorClosed, a date or time editor
    FocusGained = 26,  // push buttons, with kFocusOn
    FocusLost = 27,    // with kFocusOff
    HoverBegan = 28,   // with kHoverBegan
    HoverEnded = 29,   // with kHoverEnded
    PageFocused = 30,  // the focus entered a tab's page; see `focusedUserData`
    Editing = 31,      // an edit box's text is about to change
    LabelClicked = 32,
    InputRejected = 33,  // an edit box's number was out of range, and it shows the old one again
};

// Values of WidgetAction::argument.
constexpr int kRowFocusLeft = 3;
constexpr int kIconAction = 0;  // Activated: the icon button of a side-button item, or a tree node
constexpr int kMainAction = 3;  // Activated: the body of a side-button item
constexpr int kFocusOff = 0;
constexpr int kFocusOn = 1;
constexpr int kHoverBegan = 0;
constexpr int kHoverEnded = 1;
constexpr int kEditorOpened = 3001;
constexpr int kEditorClosed = 3002;

// A callback stores this in WidgetAction::character to refuse a typed character.
constexpr char16_t kRefusedCharacter = 0x2000;

struct WidgetAction {
    WidgetEvent event{};
    std::optional<int> argument{};
    SettingValue value{};             // Activated: the number, text, flag, index, date or order that the user chose
    void* focusedUserData = nullptr;  // PageFocused: that of the widget which now has the focus

    char16_t character = 0;  // a masked edit box's key; the callback may replace or refuse it
    bool handled = false;    // set by a callback that takes a page's key, so that outer pages don't get it
};

// The row of `rows` that an option list's activation chose; null when it chose none of them.
template <typename Row>
const Row* ChosenRow(const WidgetAction& action, const std::vector<Row>& rows) {
    const auto* choice = std::get_if<OptionIndex>(&action.value);
    if (!choice || choice->index < 0 || static_cast<size_t>(choice->index) >= rows.size()) return nullptr;
    return &rows[static_cast<size_t>(choice->index)];
}

// The callback may destroy the widget that called it.
using ActionCallback = std::function<void(void* userData, WidgetAction& action)>;

}  // namespace foyer
