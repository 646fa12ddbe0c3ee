// Brings "LegacyDevOrder", the legacy options' records and the boot order in line with the legacy BIOS's devices.
#pragma once

namespace foyer {

// A legacy option without a group of devices leaves the boot order. Nothing happens without a legacy BIOS, and nothing
// is written when the variable is damaged.
void RebuildLegacyDevOrder();

}  // namespace foyer
