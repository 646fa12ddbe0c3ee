#include "setupui/actions/hot_keys.h"

#include <algorithm>

#include "engine/keys.h"
#include "generated/strings.h"
#include "setupui/actions/quick_actions.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/dialogs/change_log.h"
#include "setupui/dialogs/header_popups.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/dialogs/screen_capture.h"
#include "setupui/model/page_display.h"
#include "setupui/pages/boot_menu_page.h"
#include "setupui/pages/boot_order.h"
#include "setupui/pages/fan_control_page.h"
#include "setupui/pages/favourites_page.h"
#include "setupui/pages/search_page.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/services.h"
#include "textsetup/ports.h"
#include "uefi/console.h"

namespace foyer {
namespace {

bool IsMainPageShown() {
    return IsAdvancedViewShown() || IsJyxPageShown();
}

void HotKeyBootMenu() {
    if (BoardItems().bootMenuHotKey != 0 && IsJyxPageShown()) OpenBootMenu();
}

void FanControlHotKey() {
    if (IsMainPageShown()) OpenFanControlPage();
}

void HotKeyPreviousValues() {
    if (IsAdvancedViewShown()) ConfirmLoadPreviousValues();
}

constexpr GuiHotKey kGuiHotKeyTable[] = {
    {{SCAN_F3}, HotKeyFavourites},
    {{SCAN_F4}, HotKeyLighting},
    {{SCAN_F7}, ToggleSimplifiedView},
    {{SCAN_F8}, HotKeyBootMenu},
    {{SCAN_F9}, HotKeySearch},
    {{SCAN_F12}, HotKeyCapture},
    {{SCAN_F6}, FanControlHotKey},
    {{SCAN_F10}, HotKeySave},
    {{SCAN_F2}, HotKeyPreviousValues, 1},
    {{SCAN_F5}, HotKeyOptimizedDefaults, 1},
    {{SCAN_F1}, HotKeyGeneralHelp, 1},
    {{SCAN_ESC}, HotKeyEscape},
    {{SCAN_F11}, [] {}},
};

}  // namespace

std::span<const GuiHotKey> GuiHotKeyTable() {
    return kGuiHotKeyTable;
}

void DispatchGuiHotKey(const KeyCodeRecord& key) {
    const auto* row =
        std::ranges::find_if(kGuiHotKeyTable, [&key](const GuiHotKey& hotKey) { return KeyMatches(key, hotKey.key); });
    if (row != std::end(kGuiHotKeyTable)) row->handler();
}

void HotKeyGeneralHelp() {
    if (IsAdvancedViewShown()) ShowMessageBox({str::kGeneralHelp, str::kGeneralHelpKeys}, MessageBoxAction::Notice);
}

void HotKeyEscape() {
    if (IsAdvancedViewShown()) {
        ShowMessageBox({str::kExitWithoutSaving, str::kExitWithoutSavingQuestion},
                       MessageBoxAction::DiscardAndLeaveForm);
    } else {
        ShowReturnPage();
    }
}

void HotKeyOptimizedDefaults() {
    if (IsMainPageShown()) ConfirmLoadOptimizedDefaults();
}

void HotKeySave() {
    if (!IsMainPageShown()) return;
    ApplyPendingBootOrder();
    OpenSaveReview();
}

}  // namespace foyer
