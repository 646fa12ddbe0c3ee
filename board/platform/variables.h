// Stands in front of the platform's variable services. OVMF write-protects a few variables that belong to the boot
// manager, which here is the board, and refuses the factory's secure-boot keys; so the board keeps those itself.
//
//   trace-variables            logs each write as "variable <name>=<hex>", so that a test sees the volatile ones
//   fail-writes=<name>,...     writing these gives EFI_DEVICE_ERROR
#pragma once

#include "uefi/status.h"

namespace foyer::board {

EFI_STATUS InstallVariableFront();

}  // namespace foyer::board
