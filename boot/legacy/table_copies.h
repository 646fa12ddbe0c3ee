// Copies of the firmware's tables in the legacy BIOS area, for operating systems that look for them there, and the
// other steps around a legacy boot.
#pragma once

#include "uefi/types.h"

namespace foyer {

// Before a UEFI boot: the ACPI root pointer, a marker and the SMBIOS entry point. EFI_NOT_FOUND without ACPI.
EFI_STATUS CopyTablesToLegacyArea();

// Before a legacy boot with the compatibility module on: the root pointer's copy would mislead a legacy system.
void ClearLegacyTableCopy();

// After a legacy boot came back: the other devices of the group that was booted get their turn.
void RetryLegacyGroup();

}  // namespace foyer
