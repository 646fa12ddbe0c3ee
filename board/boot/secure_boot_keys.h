// The board's factory keys for Secure Boot, as the default variables that setup compares the key databases with.
// A default that is already stored is left as it is.
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallSecureBootDefaults();

}  // namespace foyer::board
