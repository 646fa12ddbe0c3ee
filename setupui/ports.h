// What the graphical setup needs from the folders above it.
#pragma once

#include "uefi/types.h"

namespace foyer {

// The status of clearing the request that may have opened it.
EFI_STATUS OpenFlashUpdatePage();

}  // namespace foyer
