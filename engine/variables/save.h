// The actions that move all setup values at once.
#pragma once

#include <optional>

#include "engine/hii/strings.h"
#include "engine/variables/cache.h"

namespace foyer {

// A yes-or-no question to ask first, as tokens of the driver's own strings.
struct Confirmation {
    EFI_STRING_ID title;
    EFI_STRING_ID text;
};

// The system must be reset when setup ends.
bool& ResetPending();
// Settings have been saved since setup was entered, so discarding later changes does not call the reset off.
bool& SavedWithReset();

// Stores every variable. EFI_ABORTED when a no-submit condition refused: the user has been told and nothing is written.
// Any other error is that of the first write that failed, for the caller to report; the edits are still in the cache.
EFI_STATUS SaveAllSettings();

// Stores one variable's cached value, turning an order back into its stored form.
EFI_STATUS SaveVariable(VariableNumber number);

// The text-mode saves, which also check the shown page's consistency. True when saved.
bool SaveChanges(const std::optional<Confirmation>& confirmation);
bool SaveAndReset();

enum class Ask { No, Yes };
void LoadPreviousValues(Ask ask = Ask::No);

void LoadDefaultValues(const VariableCache& defaults, const std::optional<Confirmation>& confirmation = {});

// Asks, and discards the changes. True when the user agreed.
bool ExitWithoutSaving();

}  // namespace foyer
