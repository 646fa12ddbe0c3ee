// The boot manager's stored options, and the protocol that loads a file from a device without a file system.
#pragma once

#include "uefi/device_path.h"

inline constexpr uint32_t LOAD_OPTION_ACTIVE = 0x00000001;
inline constexpr uint32_t LOAD_OPTION_FORCE_RECONNECT = 0x00000002;
inline constexpr uint32_t LOAD_OPTION_HIDDEN = 0x00000008;
inline constexpr uint32_t LOAD_OPTION_CATEGORY = 0x00001F00;
inline constexpr uint32_t LOAD_OPTION_CATEGORY_BOOT = 0x00000000;
inline constexpr uint32_t LOAD_OPTION_CATEGORY_APP = 0x00000100;

// Boot#### and Driver####. The terminated description follows, then the device paths, then optional data.
struct [[gnu::packed]] EFI_LOAD_OPTION {
    uint32_t Attributes;
    uint16_t FilePathListLength;
};
static_assert(sizeof(EFI_LOAD_OPTION) == 6);

struct [[gnu::packed]] EFI_BOOT_KEY_DATA {
    uint32_t Revision : 8;
    uint32_t ShiftPressed : 1;
    uint32_t ControlPressed : 1;
    uint32_t AltPressed : 1;
    uint32_t LogoPressed : 1;
    uint32_t MenuPressed : 1;
    uint32_t SysReqPressed : 1;
    uint32_t Reserved : 16;
    uint32_t InputKeyCount : 2;
};
static_assert(sizeof(EFI_BOOT_KEY_DATA) == 4);

// Key####. InputKeyCount keys follow, each an EFI_INPUT_KEY.
struct [[gnu::packed]] EFI_KEY_OPTION {
    EFI_BOOT_KEY_DATA KeyData;
    uint32_t BootOptionCrc;
    uint16_t BootOption;
};
static_assert(sizeof(EFI_KEY_OPTION) == 10);

// The global variable BootOptionSupport.
inline constexpr uint32_t EFI_BOOT_OPTION_SUPPORT_KEY = 0x00000001;
inline constexpr uint32_t EFI_BOOT_OPTION_SUPPORT_APP = 0x00000002;
inline constexpr uint32_t EFI_BOOT_OPTION_SUPPORT_COUNT = 0x00000300;

struct EFI_LOAD_FILE_PROTOCOL {
    static constexpr EFI_GUID kGuid = "56EC3091-954C-11D2-8E3F-00A0C969723B"_guid;

    EFI_STATUS(EFIAPI* LoadFile)
    (EFI_LOAD_FILE_PROTOCOL* This, const EFI_DEVICE_PATH_PROTOCOL* FilePath, bool BootPolicy, size_t* BufferSize,
     void* Buffer);
};
static_assert(sizeof(EFI_LOAD_FILE_PROTOCOL) == 8);
