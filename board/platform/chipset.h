// The chipset's registers that the driver reads or sets: the processor's identity, the storage straps, extended CMOS,
// the memory controller's timings, the fan headers' drive bits, and the monitoring controller's own registers.
//
// Words: "platform-type=<code>" (1 by default) picks how the memory controller is reached; "channels=a,b" names the
// populated memory channels; "memory-controller=stuck" never raises the ready bit of the indirect registers;
// "reset-request=<type>" asks for a reset at power-on; "m2-strap=<byte>" is the processor's M.2 pin byte (0 by default,
// which gives the M.2 socket its SATA channel); "processor-signature=<eax>" is another processor's family, model and
// stepping; "without=chipset" leaves all of it out.
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallChipset();

// The extended CMOS byte, as the driver last left it.
uint8_t ExtendedCmos(uint8_t index);
uint32_t FanHeaderDriveRegister(size_t which);

}  // namespace foyer::board
