// The board's pointer driver. It queues the tablet's reports, so that a click is seen however slowly it is polled.
// With the option "trace-input" it logs "input: pointer" when a report has been read.
#pragma once

#include "board/pointer/usb_tablet.h"
#include "foyer/pointer_driver.h"

namespace foyer::board {

EFI_STATUS InstallPointerDriver();

// What the tablet does with each report; a machine without one can be given its input here.
void QueueTabletReport(const TabletReport& report);

}  // namespace foyer::board
