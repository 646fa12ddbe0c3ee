// Asks a driver to repair the device from which an image would not load.
#pragma once

#include "base/device_path.h"

namespace foyer {

// Succeeds when the device is healthy afterwards.
EFI_STATUS RepairFailedBootDevice(const DevicePath& path);

}  // namespace foyer
