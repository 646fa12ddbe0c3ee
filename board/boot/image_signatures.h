// The signature check of the board's firmware, for images that are read from a drive.
//
//   unsigned-image=NAME    a file of this name fails the check: it is loaded, and LoadImage answers
//                          EFI_SECURITY_VIOLATION, as the firmware does when secure boot refuses an image
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallImageSignatureCheck();

}  // namespace foyer::board
