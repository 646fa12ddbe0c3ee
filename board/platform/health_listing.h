// How many drivers report on their health, kept up to date for the driver-health page of the board's forms.
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallHealthListing();

}  // namespace foyer::board
