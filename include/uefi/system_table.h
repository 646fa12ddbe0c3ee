// The system table, which every image is handed at its entry point.
#pragma once

#include "uefi/boot_services.h"
#include "uefi/runtime_services.h"
#include "uefi/types.h"

struct EFI_SIMPLE_TEXT_INPUT_PROTOCOL;
struct EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

struct EFI_CONFIGURATION_TABLE {
    EFI_GUID VendorGuid;
    void* VendorTable;
};
static_assert(sizeof(EFI_CONFIGURATION_TABLE) == 24);

inline constexpr EFI_GUID SMBIOS_TABLE_GUID = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
inline constexpr EFI_GUID SMBIOS3_TABLE_GUID = "F2FD1544-9794-4A2C-992E-E5BBCF20E394"_guid;

inline constexpr uint64_t EFI_SYSTEM_TABLE_SIGNATURE = 0x5453595320494249;
inline constexpr uint32_t EFI_2_00_SYSTEM_TABLE_REVISION = 2 << 16;
inline constexpr uint32_t EFI_2_10_SYSTEM_TABLE_REVISION = 2 << 16 | 10;
inline constexpr uint32_t EFI_2_70_SYSTEM_TABLE_REVISION = 2 << 16 | 70;

struct EFI_SYSTEM_TABLE {
    EFI_TABLE_HEADER Hdr;
    const char16_t* FirmwareVendor;
    uint32_t FirmwareRevision;
    EFI_HANDLE ConsoleInHandle;
    EFI_SIMPLE_TEXT_INPUT_PROTOCOL* ConIn;
    EFI_HANDLE ConsoleOutHandle;
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* ConOut;
    EFI_HANDLE StandardErrorHandle;
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* StdErr;
    EFI_RUNTIME_SERVICES* RuntimeServices;
    EFI_BOOT_SERVICES* BootServices;
    size_t NumberOfTableEntries;
    EFI_CONFIGURATION_TABLE* ConfigurationTable;
};
static_assert(sizeof(EFI_SYSTEM_TABLE) == 120);

using EFI_IMAGE_ENTRY_POINT = EFI_STATUS(EFIAPI*)(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE* SystemTable);
