// The board's pointer driver. It queues the tablet's reports, so that a click is seen however slowly it is polled.
#pragma once

#include "board/pointer/usb_tablet.h"
#include "foyer/pointer_driver.h"

namespace foyer::board {

void InstallPointerDriver();

// What the tablet does with each report; a machine without one can be given its input here.
void QueueTabletReport(const TabletReport& report);

}  // namespace foyer::board
