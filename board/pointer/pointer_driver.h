// The board's pointer driver. It queues the tablet's reports, so that a click is seen however slowly it is polled.
// With the option "trace-input" it logs "input: pointer" when a report has been read, and where the caller's adapter
// saw the pointer when that changes.
#pragma once

#include <optional>

#include "board/pointer/usb_tablet.h"
#include "foyer/pointer_driver.h"

namespace foyer::board {

EFI_STATUS InstallPointerDriver();

// What the caller's adapter record held at the end of its last pass, read by the record's layout.
struct AdapterReading {
    struct Pair {
        int32_t x, y;
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    bool fromThisDriver;  // its interface is this driver's
    Pair position;
    PointerState button;
    Pair screen;

    friend bool operator==(const AdapterReading&, const AdapterReading&) = default;
};
const std::optional<AdapterReading>& LastAdapterReading();

// What the tablet does with each report; a machine without one can be given its input here.
void QueueTabletReport(const TabletReport& report);

}  // namespace foyer::board
