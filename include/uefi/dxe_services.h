// The driver execution environment: its services table, and the boot manager's architectural protocol.
#pragma once

#include "uefi/types.h"

// A configuration table.
struct EFI_DXE_SERVICES {
    static constexpr EFI_GUID kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

    EFI_TABLE_HEADER Hdr;
    void* MemorySpaceServices[7];
    void* IoSpaceServices[6];
    EFI_STATUS(EFIAPI* Dispatch)();
    EFI_STATUS(EFIAPI* Schedule)(EFI_HANDLE FirmwareVolumeHandle, const EFI_GUID* FileName);
    EFI_STATUS(EFIAPI* Trust)(EFI_HANDLE FirmwareVolumeHandle, const EFI_GUID* FileName);
    EFI_STATUS(EFIAPI* ProcessFirmwareVolume)
    (const void* FirmwareVolumeHeader, size_t Size, EFI_HANDLE* FirmwareVolumeHandle);
    void* SetMemorySpaceCapabilities;
};
static_assert(sizeof(EFI_DXE_SERVICES) == 168);

struct EFI_BDS_ARCH_PROTOCOL {
    static constexpr EFI_GUID kGuid = "665E3FF6-46CC-11D4-9A38-0090273FC14D"_guid;

    void(EFIAPI* Entry)(EFI_BDS_ARCH_PROTOCOL* This);
};
static_assert(sizeof(EFI_BDS_ARCH_PROTOCOL) == 8);
