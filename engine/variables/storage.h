// Where the setup variables really live: in UEFI variables, or with the drivers that declared them.
#pragma once

#include "base/buffer.h"
#include "engine/variables/numbers.h"

namespace foyer {

VariableNumber VariableCount();

// False for a variable that is reached through HII configuration strings.
bool IsUefiVariableRecord(VariableNumber number);

// The stored value; empty when there is none. A variable that lives only in the cache is read from there.
Buffer ReadVariableByIndex(VariableNumber number);

// Stores the value, unless the variable is never written, and then reads it back into the current cache.
EFI_STATUS WriteVariableByIndex(VariableNumber number, Bytes data);

// Stores the value and leaves the cache alone.
EFI_STATUS StoreVariable(VariableNumber number, Bytes data);

}  // namespace foyer
