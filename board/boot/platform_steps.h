// The board's protocols that the boot flow calls around setup and booting, the legacy area that takes copies of the
// firmware's tables, the TPM's facts, and the registers that open the legacy area for writing.
//
//   loader-folder=<name>   the board asks for \EFI\<name>\Boot\bootmgfw.efi on a fixed disk to be started first
//   tpm                    a discrete TPM answers at its register; without it the register reads 0xFF
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallPlatformSteps();

}  // namespace foyer::board
