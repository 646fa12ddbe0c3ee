// The board's own steps around setup and booting, each behind a protocol that the board may or may not offer.
#pragma once

#include "uefi/types.h"

namespace foyer {

// Without the board's protocol, each gives the status of looking for it.
EFI_STATUS NotifyBoardSetupEntry();
void NotifyBoardKeyPoll(EFI_EVENT event, void* context);
EFI_STATUS NotifyBoardBeforeBoot();
EFI_STATUS NotifyBoardAfterBoot();

// Where the board asks for it, starts the operating system's loader from the first fixed disk that has it, before
// any boot option is tried.
void BootOsLoaderFromFixedDisk();

}  // namespace foyer
