// Console control, which OVMF lacks: the screen's mode, and a lock on the keyboard.
//
//   text-hidden-in-graphics   as on some boards, the text console shows nothing while the screen is in graphics mode
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallConsoleControl();

// Once locked, the keyboard stays so until it is given the same password again, or the next reset.
bool IsKeyboardLocked();

}  // namespace foyer::board
