// The key-code protocol, on top of the console's extended text input.
//
//   trace-input    logs "input: key" when a key has been taken and the next one may be sent
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallKeyCodes();

}  // namespace foyer::board
