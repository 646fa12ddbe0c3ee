// The AHCI bus driver's list of the SATA drives that the platform found, and its operation that sends a drive a command
// without data. Each drive keeps its software settings over a reset until a command turns that off; each command
// is logged as "ahci: port <n> command <c> features <f> count <n>".
//
// Words: "without=ahci-bus" leaves it out.
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallAhciBus();

}  // namespace foyer::board
