// The legacy BIOS and its table of boot devices.
#pragma once

#include <span>

#include "base/device_path.h"
#include "base/result.h"
#include "uefi/legacy_bios.h"

namespace foyer {

// Null when the platform has none.
EFI_LEGACY_BIOS_PROTOCOL* LocateLegacyBios();

// Both tables stay the legacy BIOS's own.
struct BbsInfo {
    std::span<BBS_TABLE> devices;
    std::span<const HDD_INFO> channels;

    // Empty for an index outside the table, and for a device without a handle or a path.
    DevicePath PathOf(size_t index) const;
};

Result<BbsInfo> GetBbsInfo();

}  // namespace foyer
