// Stand-ins for functions that are called but not yet written. Whoever writes one deletes it here.
#include "boot/ports.h"
#include "boot/security/drive_security.h"
#include "boot/security/passwords.h"
#include "engine/forms/ports.h"
#include "engine/ports.h"
#include "gui/ports.h"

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

[[gnu::weak]] void ShowRequestedPage() {}
[[gnu::weak]] EFI_STATUS EnterGraphicalSetup() {
    return EFI_UNSUPPORTED;
}
[[gnu::weak]] uint16_t ShownEnginePage() {
    return 0;
}
[[gnu::weak]] void BuildFormPageNodes(uint16_t, uint16_t) {}
[[gnu::weak]] void RebindPageNodes() {}
[[gnu::weak]] void DropFormPageNode(const PageRecord&) {}
[[gnu::weak]] void ShowFormPage(uint16_t) {}
[[gnu::weak]] void ConfirmResetWithoutSaving() {}
[[gnu::weak]] void ConfirmSaveAndExit() {}
[[gnu::weak]] void ConfirmExitWithoutSaving() {}
[[gnu::weak]] void ExitCurrentForm() {}
[[gnu::weak]] void SignalSetupEntry() {}

}  // namespace foyer
