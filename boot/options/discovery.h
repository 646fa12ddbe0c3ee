// Reads the platform's boot, driver and key options.
#pragma once

namespace foyer {

// Replaces the records, and rewrites "BootOrder" and "DriverOrder" so that each lists every option once, the active
// ones first. A damaged option is left out. The one-shot boot flow reads only the first option and rewrites nothing.
void DiscoverBootOptions();

}  // namespace foyer
