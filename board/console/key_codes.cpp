#include "board/console/key_codes.h"

#include <utility>

#include "base/protocol.h"
#include "board/bench/bench.h"
#include "board/console/console_control.h"
#include "board/console/on_screen_keyboard.h"
#include "board/log.h"
#include "board/options.h"
#include "foyer/key_code.h"
#include "uefi/console.h"

namespace foyer::board {
namespace {

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* input;
bool receiptOwed = false;

// The driver drops whatever is queued behind a key, so the next one may be sent only after it has found no more.
void NoteQueueEmpty() {
    if (std::exchange(receiptOwed, false) && Option("trace-input")) Log("input: key");
}

EFI_STATUS EFIAPI Reset(KeyCodeProtocol*, bool extendedVerification) {
    const EFI_STATUS status = input->Reset(input, extendedVerification);
    NoteQueueEmpty();
    return status;
}

EFI_STATUS EFIAPI ReadKey(KeyCodeProtocol*, KeyCodeRecord* key) {
    if (const auto typed = TakeOnScreenKey()) {
        *key = *typed;
        return EFI_SUCCESS;
    }
    EFI_KEY_DATA data{};
    if (const EFI_STATUS status = input->ReadKeyStrokeEx(input, &data); EFI_ERROR(status)) {
        NoteQueueEmpty();
        NoteKeyPolled();
        return status;
    }
    receiptOwed |= data.Key != EFI_INPUT_KEY{};
    if (IsKeyboardLocked()) return EFI_NOT_READY;
    if (data.Key != EFI_INPUT_KEY{}) NoteInputTaken();
    // In a printable character, Shift has done its work already.
    if (data.Key.UnicodeChar >= u' ')
        data.KeyState.KeyShiftState &= ~(EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED);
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
