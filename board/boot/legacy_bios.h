// A legacy BIOS with a few imaginary devices, for tests. It boots nothing: it logs the order in which it would try.
//
//   legacy-bios              installs it, with a boot option for the hard disks, the CD drive and the network
//   fail=legacy-signature    its boot is refused as a security violation
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallLegacyBios();

}  // namespace foyer::board
