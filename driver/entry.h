// The driver's start: it prepares the engine, offers its protocols and returns. Everything else waits for the boot
// manager's hand-shake, or for another driver's SendForm.
#pragma once

#include "uefi/system_table.h"

namespace foyer {

// The firmware unloads an image whose entry fails, so a failure leaves nothing behind that points into it.
EFI_STATUS SetupEngineEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system);

}  // namespace foyer
