// The chipset driver's record of its storage slots: which bridge the chipset's SATA function sits behind.
//
// Words: "storage-slot=<index>" names that bridge by its index, 0 to 7 (6, the bridge at 1.2, by default; 255 for
// none); "without=storage-slots" leaves the protocol out.
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallStorageSlots();

}  // namespace foyer::board
