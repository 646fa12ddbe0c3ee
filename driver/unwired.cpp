// Stand-ins for functions that are called but not yet written. Whoever writes one deletes it here.
#include "boot/driver_health.h"
#include "boot/ports.h"
#include "boot/security/drive_security.h"
#include "boot/security/passwords.h"
#include "engine/forms/ports.h"
#include "engine/ports.h"
#include "gui/ports.h"
#include "hwmon/board_info.h"
#include "hwmon/memory_timings.h"
#include "setupui/actions/hot_keys.h"
#include "setupui/actions/quick_actions.h"
#include "setupui/dialogs/change_log.h"
#include "setupui/dialogs/date_time_dialog.h"
#include "setupui/dialogs/header_popups.h"
#include "setupui/dialogs/list_popup.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/dialogs/password_dialog.h"
#include "setupui/dialogs/progress_box.h"
#include "setupui/overlay.h"
#include "setupui/pages/fan_control_page.h"
#include "setupui/pages/favourites_page.h"
#include "setupui/pages/search_page.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/ports.h"

namespace foyer {

// The text-mode setup and its boxes.

[[gnu::weak]] std::optional<uint16_t> TextSetupPage() {
    return std::nullopt;
}
[[gnu::weak]] void RedrawTextSetup() {}
[[gnu::weak]] void TextSetupValuesReplaced() {}
[[gnu::weak]] void ReleaseTextSetup() {}

// The on-screen keyboard.

[[gnu::weak]] void ShowOverlayForEdit(OverlayInputMode) {}
[[gnu::weak]] void HideOverlay() {}

// Board probes.

[[gnu::weak]] uint8_t GetCpuGeneration() {
    return UINT8_MAX;
}

// Passwords.

[[gnu::weak]] InstalledPasswords PasswordsInstalled() {
    return {};
}
[[gnu::weak]] void FreezeDriveSecurity() {}
[[gnu::weak]] SecretBytes EncodedPasswordCopy(std::u16string_view, size_t) {
    return {};
}

// The graphical setup.

[[gnu::weak]] void ConfirmResetWithoutSaving() {}
[[gnu::weak]] void ConfirmSaveAndExit() {}
[[gnu::weak]] void ConfirmExitWithoutSaving() {}

// Dialogs and pages of the graphical setup.

[[gnu::weak]] void DispatchGuiHotKey(const KeyCodeRecord&) {}
[[gnu::weak]] void HotKeyGeneralHelp() {}
[[gnu::weak]] void RunQuickAction(QuickAction) {}
[[gnu::weak]] void ShowMessageBox(const Confirmation&, MessageBoxAction) {}
[[gnu::weak]] EFI_STATUS EFIAPI MessageBoxStrings(const char16_t*, const char16_t*, BoxType, uint8_t*) {
    return EFI_UNSUPPORTED;
}
[[gnu::weak]] EFI_STATUS EFIAPI PostMenuChoice(HiiHandle, uint16_t, uint16_t, PostMenuItem*, uint16_t, uint16_t*) {
    return EFI_UNSUPPORTED;
}
[[gnu::weak]] EFI_STATUS EFIAPI ProgressBoxService(ProgressOperation, const char16_t*, const char16_t*, const char16_t*,
                                                   size_t, void**, PostKey*) {
    return EFI_UNSUPPORTED;
}
[[gnu::weak]] void OpenChangeLog() {}

[[gnu::weak]] void OpenPasswordDialog(const ControlRecord&) {}

[[gnu::weak]] void OpenDateTimeDialog() {}
[[gnu::weak]] void OpenLanguagePopup(ModelNode&) {}
[[gnu::weak]] void OpenLightingPopup(ModelNode&) {}
[[gnu::weak]] void HotKeyFavourites() {}
[[gnu::weak]] void HotKeySearch() {}
[[gnu::weak]] void PlaceOverlay(bool) {}
[[gnu::weak]] void DismissOverlay() {}

[[gnu::weak]] void ShowJyxPage() {}
[[gnu::weak]] void LeaveJyxPage() {}
[[gnu::weak]] bool IsJyxPageShown() {
    return false;
}
[[gnu::weak]] void OpenFanControlPage() {}

[[gnu::weak]] void OpenFlashUpdatePage() {}

// The hardware monitor.

[[gnu::weak]] void InitBoardInfoData() {}
[[gnu::weak]] std::optional<std::u16string> FormatBoardInfoItem(BoardInfoItem) {
    return std::nullopt;
}
[[gnu::weak]] std::optional<DramTimingKind> IsDramTimingItem(uint16_t) {
    return std::nullopt;
}
[[gnu::weak]] std::u16string FormatDramTimingItem(uint16_t, uint8_t) {
    return {};
}

// Drives and drivers, as setup lists them.

[[gnu::weak]] uint16_t UpdateIdeSecDevVariable(size_t) {
    return 0;
}
[[gnu::weak]] void LoadDriveSecurityStatus(size_t) {}
[[gnu::weak]] std::optional<std::u16string> DriverHealthDriverLine(size_t) {
    return std::nullopt;
}
[[gnu::weak]] std::optional<std::u16string> DriverHealthControllerLine(size_t) {
    return std::nullopt;
}
[[gnu::weak]] EFI_STATUS RefreshDriverHealthCount(size_t) {
    return EFI_UNSUPPORTED;
}
[[gnu::weak]] void ProcessDriverHealthEntry(const ControlRecord&, size_t) {}

}  // namespace foyer
