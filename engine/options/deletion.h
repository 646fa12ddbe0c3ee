// Options that the user has deleted in setup. Like every other edit, a deletion reaches storage only with a save.
#pragma once

#include "engine/options/records.h"

namespace foyer {

// Takes the option out of the list's records and cached order. EFI_UNSUPPORTED for a legacy option.
EFI_STATUS RemoveOption(OptionList& list, uint16_t number);

// For a save, after the orders have been written: deletes the removed options' variables.
EFI_STATUS CommitRemovedOptions();

// For a discard, before the cache is reloaded: the removed options come back.
void RestoreRemovedOptions();

}  // namespace foyer
