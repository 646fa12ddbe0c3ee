// The console's keyboard.
#pragma once

#include <string_view>

#include "uefi/console.h"

namespace foyer::test {

// A character, such as u'y' or CHAR_CARRIAGE_RETURN, or Scan(SCAN_F10).
struct Key {
    constexpr Key(char16_t character, uint32_t shift = 0) : key{SCAN_NULL, character}, shiftState(shift) {}

    EFI_INPUT_KEY key;
    uint32_t shiftState;  // EFI_LEFT_CONTROL_PRESSED and its kin
};

constexpr Key Scan(uint16_t scanCode, uint32_t shiftState = 0) {
    Key key(CHAR_NULL, shiftState);
    key.key.ScanCode = scanCode;
    return key;
}

// Registered key notifications run at once; the key then waits to be read.
void QueueKey(Key key);
size_t QueuedKeyCount();

}  // namespace foyer::test
