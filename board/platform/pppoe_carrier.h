// The layer on each network card that carries the platform's IPv4 in the setup driver's PPPoE session while the
// session that VornPppoeData describes is up: beneath the managed network, so that every IPv4 user goes through it.
#pragma once

#include "uefi/status.h"

namespace foyer::board {

EFI_STATUS InstallPppoeCarrier();

}  // namespace foyer::board
