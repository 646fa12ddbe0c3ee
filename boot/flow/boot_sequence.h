// Booting without a choice by the user: "BootNext", then the boot order.
#pragma once

#include <optional>

#include "uefi/status.h"

namespace foyer {

// Returns nothing when it is setup's turn. Under the one-shot flow it ends after the first attempt, with the status for
// the hand-shake to return; `statusSoFar` stands in where "BootNext" forestalls that attempt.
std::optional<EFI_STATUS> RunBootSequence(EFI_STATUS statusSoFar);

}  // namespace foyer
