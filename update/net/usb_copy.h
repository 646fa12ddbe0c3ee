// The downloaded file, left on the USB drives for the next time.
#pragma once

#include <string_view>

#include "base/bytes.h"
#include "base/device_path.h"
#include "uefi/status.h"

namespace foyer {

// A volume whose path begins at a root bridge, a PCI device and a USB port: one behind a hub too, a SATA one not.
bool IsUsbCopyTarget(const DevicePath& path);

// Writes `data` as `name` in the root of every USB volume, replacing a file of that name. Every volume is tried; the
// status is the first volume's failure, whichever its place, or EFI_SUCCESS when all took the file: EFI_NOT_FOUND
// without a volume, and EFI_INVALID_PARAMETER for a name that is a path.
EFI_STATUS CopyFileToUSB(std::u16string_view name, Bytes data);

}  // namespace foyer
