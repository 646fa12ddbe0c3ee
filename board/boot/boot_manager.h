// The platform's boot manager: it keeps the boot options in step with the drives, then hands over to the setup driver.
//
//   boot-flow=<code>      stores "BootFlow" first; 4 opens setup without a key
//   without=drive-scan    makes no boot options for the drives
//   without=handshake     stops once the driver is up
#pragma once

#include <string_view>

#include "base/device_path.h"

namespace foyer::board {

// Removes OVMF's own boot options and logo, and adds an option for each drive that has a loader and no option yet.
EFI_STATUS PrepareBootOptions();

// Appends an active option to the boot order, unless there is one with these device paths.
EFI_STATUS AddBootOption(std::u16string_view description, Bytes devicePaths);

// Logs the signals of the boot flow, which the tests wait for. Called before the driver is loaded, so that none of the
// board's own watching falls within the time that the bench gives the driver.
void WatchBootFlowSignals();

// Returns only when the hand-shake does.
EFI_STATUS RunBootManager();

}  // namespace foyer::board
