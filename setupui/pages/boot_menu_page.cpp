#include "setupui/pages/boot_menu_page.h"

#include "boot/options/boot_entries.h"
#include "boot/options/launch.h"
#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/launch.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kList = 1, kCancel };

struct BootMenuState {
    std::vector<size_t> entries;  // the entry that each line stands for
};

void OnBootMenuListEvent(ModelNode&, WidgetAction& action);

void CloseBootMenu() {
    ShowReturnPage();
}

constexpr int kBoxTop = 239;
constexpr int kListHeight = 300;

constexpr PageTableRow kRows[] = {
    {0, Column(), {Bounds(kDialogColumnX, kBoxTop, kDialogColumnWidth, 340)}},
    {1, Label(str::kBootMenu), {Like(kDialogTitle), Width(kDialogColumnWidth)}},
    {1, Separator(), {Like(kDialogSeparator)}},
    {1,
     Widget(WidgetKind::OptionList, SettingValueType::Choice).OnActivate(OnBootMenuListEvent),
     {Like(kDialogList), Size(kDialogColumnWidth, kListHeight), FixedHeight(kListHeight)},
     kList},
    {0, Button(str::kCancel, CloseBootMenu), {Like(kDialogButton), Position(638, 594)}, kCancel},
};

// A line is the entry at the same place among those that are not disabled.
void OnBootMenuListEvent(ModelNode&, WidgetAction& action) {
    const auto* line = std::get_if<OptionIndex>(&action.value);
    const std::vector<size_t>& entries = RunState<BootMenuState>().entries;
    if (!line || line->index < 0 || static_cast<size_t>(line->index) >= entries.size()) return;
    const size_t entry = entries[line->index];
    // While the boot flow keeps the user in setup nothing starts, and the box says why.
    if (!LaunchFromSetup([entry] { BootEntryByIndex(entry, EntryOrder::Records); })) {
        MessageBoxTokens(str::kBootMenu, str::kStayInSetup);
    }
}

// One line for each entry that is not disabled.
Ref<ModelNode> BuildBootMenu(size_t count) {
    std::vector<size_t>& entries = RunState<BootMenuState>().entries;
    entries.clear();
    std::vector<std::u16string> names;
    for (size_t i = 0; i < count; ++i) {
        if (IsBootEntryDisabled(i, EntryOrder::Records)) continue;
        entries.push_back(i);
        names.push_back(BootEntryName(i, EntryOrder::Records).value_or(u""));
    }
    Ref<ModelNode> menu = BuildDialog(kRows, 410);
    SetListLines(DialogPart(*menu, kList), std::move(names));
    return menu;
}

}  // namespace

// With every entry disabled the menu opens empty: the box is only for a machine with nothing to boot at all.
void OpenBootMenu() {
    const size_t count = CountBootEntries();
    if (count == 0) {
        MessageBoxTokens(str::kBootMenu, str::kNoBootableDevices);
        return;
    }
    Ref<ModelNode> menu = BuildBootMenu(count);
    const bool empty = RunState<BootMenuState>().entries.empty();
    ModelNode& focus = DialogPart(*menu, empty ? kCancel : kList);
    ShowDialog(std::move(menu), &focus);
}

}  // namespace foyer
