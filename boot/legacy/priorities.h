// Tells the legacy BIOS, through its BBS table, in which order to try its devices.
#pragma once

#include "engine/options/records.h"

namespace foyer {

// Numbers the enabled devices of the legacy options among `order`, in that order.
EFI_STATUS PrepareBbsPriorities(std::span<const uint16_t> order);

// Puts one device first, and the others behind it in the boot order.
EFI_STATUS BootBbsDeviceFirst(const BbsDeviceEntry& device);

}  // namespace foyer
