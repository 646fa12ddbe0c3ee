// A driver that reports on its health, and on the controller that it manages.
//
//   unhealthy-driver              its controller needs a repair, which it then gets
//   unhealthy-driver=configure    it needs to be configured instead, on a form that the driver publishes
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallHealthDriver();

}  // namespace foyer::board
