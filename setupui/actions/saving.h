// The one way in which the graphical setup saves.
#pragma once

#include "uefi/status.h"

namespace foyer {

// Goes back to the return page, and stores the settings, the favourites, the front page's order and the change log.
// False when that was refused or failed: the user has then been told, and the edits are still there.
bool SaveEverything();

// Saves, and on success ends setup with a reset.
void SaveChangesAction();

// True for success. Anything else is shown to the user.
bool CheckSaved(EFI_STATUS status);

}  // namespace foyer
