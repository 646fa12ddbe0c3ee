#include "board/console/console_control.h"

#include <string>

#include "base/protocol.h"
#include "board/log.h"
#include "board/options.h"
#include "uefi/console.h"
#include "uefi/console_control.h"
#include "uefi/graphics_output.h"

namespace foyer::board {
namespace {

EFI_CONSOLE_CONTROL_SCREEN_MODE screenMode = EfiConsoleControlScreenText;
bool keyboardLocked = false;
std::u16string lockPassword;
// The console's own, for the text that reaches the screen.
EFI_STATUS(EFIAPI* writeText)(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, const char16_t*) = nullptr;

// On some boards the text console draws nothing while the screen is in graphics mode.
EFI_STATUS EFIAPI WriteTextInTextMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out, const char16_t* text) {
    if (screenMode == EfiConsoleControlScreenGraphics) return EFI_SUCCESS;
    return writeText(out, text);
}

EFI_STATUS EFIAPI GetMode(EFI_CONSOLE_CONTROL_PROTOCOL*, EFI_CONSOLE_CONTROL_SCREEN_MODE* mode, bool* graphicsExists,
                          bool* locked) {
    if (mode) *mode = screenMode;
    if (graphicsExists) *graphicsExists = IsProtocolInstalled(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid);
    if (locked) *locked = keyboardLocked;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetMode(EFI_CONSOLE_CONTROL_PROTOCOL*, EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
    if (mode == screenMode) return EFI_SUCCESS;
    screenMode = mode;
    // Each mode starts on an empty screen, and OVMF's own logo must not show through ours.
    if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut) {
        out->EnableCursor(out, false);
        out->ClearScreen(out);
    }
    Log("console: %s mode", mode == EfiConsoleControlScreenText ? "text" : "graphics");
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LockStdIn(EFI_CONSOLE_CONTROL_PROTOCOL*, const char16_t* password) {
    if (!password) return EFI_INVALID_PARAMETER;
    // Giving the password again is as good as typing it: the keyboard unlocks.
    if (keyboardLocked) {
        if (lockPassword != password) return EFI_ACCESS_DENIED;
        keyboardLocked = false;
        Log("console: keyboard unlocked");
        return EFI_SUCCESS;
    }
    lockPassword = password;
    keyboardLocked = true;
    Log("console: keyboard locked");
    return EFI_SUCCESS;
}

EFI_CONSOLE_CONTROL_PROTOCOL protocol = {GetMode, SetMode, LockStdIn};

// The platform's part is to start the console at the size that the setup driver is laid out for.
void SelectLargeTextMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& out) {
    constexpr size_t kColumns = 100, kRows = 31;
    for (int32_t mode = 0; mode < out.Mode->MaxMode; ++mode) {
        size_t columns = 0, rows = 0;
        if (!EFI_ERROR(out.QueryMode(&out, mode, &columns, &rows)) && columns == kColumns && rows == kRows) {
            out.SetMode(&out, mode);
            return;
        }
    }
}

}  // namespace

EFI_STATUS InstallConsoleControl() {
    if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut) {
        SelectLargeTextMode(*out);
        if (Option("text-hidden-in-graphics") && out->OutputString != WriteTextInTextMode) {
            writeText = out->OutputString;
            out->OutputString = WriteTextInTextMode;
        }
    }
    return InstallProtocol(protocol);
}

bool IsKeyboardLocked() {
    return keyboardLocked;
}

}  // namespace foyer::board
