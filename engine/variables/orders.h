// The boot, driver and legacy-device orders as setup edits them.
//
// Stored, an order names every option, and the option itself says whether it is active. In the cache, each disabled
// option's place holds the disabled marker, so that a one-of question can show "Disabled".
#pragma once

#include <span>

#include "base/buffer.h"
#include "engine/variables/numbers.h"

namespace foyer {

// From the stored form to the cached one. Leaves every other variable alone.
void MarkDisabledEntries(VariableNumber number, MutableBytes value);

// The cached order after the user has chosen `choice` for the entry at `offset`.
Result<Buffer> EditedOrder(VariableNumber number, Bytes order, size_t offset, uint16_t choice);

// Puts `choice` at `position` and moves the others so that nothing is listed twice and disabled places come last.
void EditOrderEntry(std::span<uint16_t> order, size_t position, uint16_t choice, uint16_t disabled);

// Stores the cached boot or driver order, and which of its options are active.
EFI_STATUS SaveOptionOrder(VariableNumber number);

}  // namespace foyer
