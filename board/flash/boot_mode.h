// The boot mode and the capsules that the early phase would hand over, for tests of the update roads. Words:
// "boot-mode=<number>" (18 flash update, 32 recovery), "capsule=<host file>" (an update image, wrapped in a capsule),
// "capsule-padded" (the capsule's region runs on to the end of its last page).
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallBootMode();

}  // namespace foyer::board
