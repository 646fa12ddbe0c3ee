#include "board/console/key_codes.h"

#include "base/protocol.h"
#include "base/result.h"
#include "board/console/console_control.h"
#include "foyer/key_code.h"
#include "uefi/console.h"

namespace foyer::board {
namespace {

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* input;

EFI_STATUS EFIAPI Reset(KeyCodeProtocol*, bool extendedVerification) {
    return input->Reset(input, extendedVerification);
}

EFI_STATUS EFIAPI ReadKey(KeyCodeProtocol*, KeyCodeRecord* key) {
    EFI_KEY_DATA data{};
    RETURN_IF_ERROR(input->ReadKeyStrokeEx(input, &data));
    if (IsKeyboardLocked()) return EFI_NOT_READY;
    // In a printable character, Shift has done its work already.
    if (data.Key.UnicodeChar >= u' ') data.KeyState.KeyShiftState &= ~(EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED);
    *key = {.scanCode = data.Key.ScanCode,
            .character = data.Key.UnicodeChar,
            .shiftState = data.KeyState.KeyShiftState,
            .toggleState = data.KeyState.KeyToggleState};
    return EFI_SUCCESS;
}

KeyCodeProtocol protocol = {Reset, ReadKey};

}  // namespace

EFI_STATUS InstallKeyCodes() {
    EFI_HANDLE console = SystemTable().ConsoleInHandle;
    input = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(console);
    if (!input) return EFI_NOT_FOUND;
    protocol.WaitForKey = input->WaitForKeyEx;
    return InstallProtocol(console, protocol);
}

}  // namespace foyer::board
