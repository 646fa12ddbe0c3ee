// Sections of the files in the firmware's volumes.
#pragma once

#include "base/buffer.h"
#include "uefi/firmware_volume.h"

namespace foyer {

Result<Buffer> ReadSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file, EFI_SECTION_TYPE type,
                           size_t instance = 0);

// From the first volume that has it.
Result<Buffer> ReadSection(const EFI_GUID& file, EFI_SECTION_TYPE type);

// A file's raw section, as pictures and fonts are kept, from the first volume that has it.
inline Result<Buffer> ReadFvRawSection(const EFI_GUID& file) {
    return ReadSection(file, EFI_SECTION_RAW);
}

}  // namespace foyer
