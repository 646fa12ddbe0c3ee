// Tell the user when secure boot has refused what was to be booted. Any other status shows nothing.
#pragma once

#include "uefi/status.h"

namespace foyer {

void ShowLoadFailure(EFI_STATUS status);
void ShowLegacyBootFailure(EFI_STATUS status);

}  // namespace foyer
