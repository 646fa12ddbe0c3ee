// The user's own defaults: a snapshot of the setup variables, kept in a variable of its own.
#pragma once

#include "uefi/status.h"

namespace foyer {

EFI_STATUS SaveUserDefaults();

// Puts the snapshot's values into the current cache and asks for a reset. The passwords stay as they are.
// EFI_NOT_FOUND without a snapshot; a damaged one gives EFI_VOLUME_CORRUPTED and changes nothing.
EFI_STATUS RestoreUserDefaults();

}  // namespace foyer
