// Firmware volumes. Each gets a handle with the volume protocol and a device path.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "uefi/firmware_volume.h"

namespace foyer::test {

struct Section {
    EFI_SECTION_TYPE type;
    std::vector<uint8_t> data;  // without the section's header
};

struct FirmwareFile {
    EFI_GUID name;
    std::vector<Section> sections;
    EFI_FV_FILETYPE type = EFI_FV_FILETYPE_FREEFORM;
};

EFI_HANDLE AddFirmwareVolume(const std::vector<FirmwareFile>& files);

// From the bytes of a volume file; null when they are not one. Sections that need unpacking stay closed.
EFI_HANDLE AddFirmwareVolumeImage(Bytes image);

}  // namespace foyer::test
