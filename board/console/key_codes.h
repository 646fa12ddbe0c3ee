// The key-code protocol, on top of the console's extended text input.
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallKeyCodes();

}  // namespace foyer::board
