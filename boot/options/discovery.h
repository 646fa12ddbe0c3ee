// Reads the platform's boot, driver and key options.
#pragma once

#include "uefi/types.h"

namespace foyer {

// Replaces the records, and rewrites "BootOrder" and "DriverOrder" so that each lists every option once, the active
// ones first. A damaged option is left out. The one-shot boot flow reads only the first option and rewrites nothing.
// Names are matched through the platform's collation protocol: without one, nothing is discovered (EFI_NOT_FOUND).
EFI_STATUS DiscoverBootOptions();

}  // namespace foyer
