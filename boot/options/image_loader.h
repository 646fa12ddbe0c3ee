// Finds and loads the image that a boot option's device path stands for.
#pragma once

#include "base/device_path.h"
#include "base/result.h"

namespace foyer {

// Tries the path, then again after a repair, then the removable-media file of the device that it names. The user is
// told when secure boot refuses an image.
Result<EFI_HANDLE> LoadBootImage(const DevicePath& optionPath);

}  // namespace foyer
