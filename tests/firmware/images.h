// Images that LoadImage and StartImage can run.
#pragma once

#include <functional>
#include <vector>

#include "uefi/types.h"

namespace foyer::test {

// The bytes of an image that runs this function. Put them on a drive, or in a volume as a PE32 section.
std::vector<uint8_t> MakeImage(std::function<EFI_STATUS(EFI_HANDLE image)> entry);

// Makes ImageHandle() look as if it was loaded from this file of this volume.
void SetImageOrigin(EFI_HANDLE volume, const EFI_GUID& file);

// Those that LoadImage made and that are neither unloaded nor finished.
size_t LoadedImageCount();

}  // namespace foyer::test
