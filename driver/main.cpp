// Kept apart from the rest of driver/, so that test images can link the driver under an entry point of their own.
#include "base/firmware.h"

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    return EFI_UNSUPPORTED;
}
