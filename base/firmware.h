// The firmware that this image runs on.
#pragma once

#include "uefi/system_table.h"

namespace foyer {

// Start-up calls this before anything else, static constructors included.
void BindFirmware(EFI_HANDLE image, EFI_SYSTEM_TABLE* system);

EFI_HANDLE ImageHandle();
EFI_SYSTEM_TABLE& SystemTable();
EFI_BOOT_SERVICES& BootServices();
EFI_RUNTIME_SERVICES& RuntimeServices();

// The configuration table with this GUID, or null.
void* FindConfigurationTable(const EFI_GUID& guid);

}  // namespace foyer

// Each image defines this; start-up calls it with the firmware bound.
extern "C" EFI_STATUS ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE* system);
