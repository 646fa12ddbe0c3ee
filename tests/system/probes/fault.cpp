// Raises a CPU exception, to prove that the test rig notices one.
#include "base/firmware.h"

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    __builtin_trap();
}
