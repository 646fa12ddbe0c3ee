// A hard drive with the standard's security feature, behind the drive-security protocol.
//
//   locked-drive=<user password>[,<master password>]   the drive comes up locked with these passwords
//   drive-wrong-tries=<count>                           wrong passwords it has already counted; 5 refuses all
//   fail=drive-freeze                                   the drive refuses the freeze lock
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallLockedDrive();

}  // namespace foyer::board
