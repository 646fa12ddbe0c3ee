// Kept apart from the rest of driver/, so that test images can link the driver under an entry point of their own.
#include "base/firmware.h"
#include "driver/entry.h"

extern "C" EFI_STATUS ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
    return foyer::SetupEngineEntry(image, system);
}
