#include "setupui/pages/boot_menu_page.h"

#include "boot/options/boot_entries.h"
#include "boot/options/launch.h"
#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "setupui/dialogs/list_popup.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/launch.h"

namespace foyer {

void OpenBootMenu() {
    const size_t count = CountBootEntries();
    if (count == 0) {
        MessageBoxTokens(str::kBootMenu, str::kNoBootableDevices);
        return;
    }
    // A line stands for the entry at the same place among those that are not disabled. With every entry disabled
    // the menu opens empty: the box above is only for a machine with nothing to boot at all.
    std::vector<size_t> entries;
    std::vector<std::u16string> names;
    for (size_t i = 0; i < count; ++i) {
        if (IsBootEntryDisabled(i, EntryOrder::Records)) continue;
        entries.push_back(i);
        names.push_back(BootEntryName(i, EntryOrder::Records).value_or(u""));
    }
    const auto line = RunListPopup(OwnString(str::kBootMenu), {}, std::move(names), EmptyList::Shown);
    if (!line) return;
    const size_t entry = entries[*line];
    // While the boot flow keeps the user in setup nothing starts, and the box says why.
    if (!LaunchFromSetup([entry] { BootEntryByIndex(entry, EntryOrder::Records); })) {
        MessageBoxTokens(str::kBootMenu, str::kStayInSetup);
    }
}

}  // namespace foyer
