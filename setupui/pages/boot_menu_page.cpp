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
    // A line stands for the entry at the same place among those that are not disabled.
    std::vector<size_t> entries;
    std::vector<std::u16string> names;
    for (size_t i = 0; i < CountBootEntries(); ++i) {
        if (IsBootEntryDisabled(i, EntryOrder::Records)) continue;
        entries.push_back(i);
        names.push_back(BootEntryName(i, EntryOrder::Records).value_or(u""));
    }
    if (entries.empty()) {
        MessageBoxTokens(str::kBootMenu, str::kNoBootableDevices);
        return;
    }
    const auto line = RunListPopup(OwnString(str::kBootMenu), {}, std::move(names));
    if (!line) return;
    const size_t entry = entries[*line];
    // While the boot flow keeps the user in setup nothing starts, and the box says why.
    if (!LaunchFromSetup([entry] { BootEntryByIndex(entry, EntryOrder::Records); })) {
        MessageBoxTokens(str::kBootMenu, str::kStayInSetup);
    }
}

}  // namespace foyer
