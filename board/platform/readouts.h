// The board's readings, as its other drivers would give them: the processor's summary and name, the sensors, the
// memory modules and the adjustable supplies.
//
// Words: "rail-3v3=<mV>" sets the 3.3 V rail; "dimms=<slot>,..." names the filled slots (0 to 3, by default 1 and 3);
// "without=readouts" leaves every one of these protocols out.
#pragma once

#include <cstdint>

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallReadouts();

// What the modules in the slots add up to; the forms and the readouts both say this.
uint32_t InstalledMemoryMb();

}  // namespace foyer::board
