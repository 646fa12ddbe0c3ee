// What the firmware records about each image that it has loaded.
#pragma once

#include "uefi/system_table.h"

inline constexpr uint32_t EFI_LOADED_IMAGE_PROTOCOL_REVISION = 0x1000;

struct EFI_LOADED_IMAGE_PROTOCOL {
    static constexpr EFI_GUID kGuid = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;

    uint32_t Revision;
    EFI_HANDLE ParentHandle;
    EFI_SYSTEM_TABLE* SystemTable;
    EFI_HANDLE DeviceHandle;
    EFI_DEVICE_PATH_PROTOCOL* FilePath;
    void* Reserved;
    uint32_t LoadOptionsSize;
    void* LoadOptions;
    void* ImageBase;
    uint64_t ImageSize;
    EFI_MEMORY_TYPE ImageCodeType;
    EFI_MEMORY_TYPE ImageDataType;
    EFI_STATUS(EFIAPI* Unload)(EFI_HANDLE ImageHandle);
};
static_assert(sizeof(EFI_LOADED_IMAGE_PROTOCOL) == 96);

// Its interface is the whole device path that the image was loaded from.
inline constexpr EFI_GUID EFI_LOADED_IMAGE_DEVICE_PATH_PROTOCOL_GUID = "BC62157E-3E33-4FEC-9920-2D3B36D750DF"_guid;
