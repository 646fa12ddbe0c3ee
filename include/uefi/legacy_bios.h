// The compatibility support module, which boots operating systems that need a PC BIOS.
#pragma once

#include "uefi/device_path.h"

inline constexpr uint16_t BBS_DO_NOT_BOOT_FROM = 0xFFFC;
inline constexpr uint16_t BBS_LOWEST_PRIORITY = 0xFFFD;
inline constexpr uint16_t BBS_UNPRIORITIZED_ENTRY = 0xFFFE;
inline constexpr uint16_t BBS_IGNORE_ENTRY = 0xFFFF;

// One legacy boot device.
struct [[gnu::packed]] BBS_TABLE {
    uint16_t BootPriority;  // 0 boots first
    uint32_t Bus;
    uint32_t Device;
    uint32_t Function;
    uint8_t Class;
    uint8_t SubClass;
    uint16_t MfgStringOffset;
    uint16_t MfgStringSegment;
    uint16_t DeviceType;
    uint16_t StatusFlags;
    uint16_t BootHandlerOffset;
    uint16_t BootHandlerSegment;
    uint16_t DescStringOffset;
    uint16_t DescStringSegment;
    uint32_t InitPerReserved;
    uint32_t AdditionalHandlers[4];
    uint8_t AssignedDriveNumber;
    uint32_t AdditionalDriveHandlers[2];
    uint64_t DeviceHandle;  // the two vendor fields, IBV1 and IBV2, as this platform uses them
};
static_assert(sizeof(BBS_TABLE) == 69 && offsetof(BBS_TABLE, DeviceHandle) == 61);

// One IDE channel.
struct [[gnu::packed]] HDD_INFO {
    uint16_t Status;
    uint32_t Bus;
    uint32_t Device;
    uint32_t Function;
    uint16_t CommandBaseAddress;
    uint16_t ControlBaseAddress;
    uint16_t BusMasterAddress;
    uint8_t HddIrq;
    uint16_t IdentifyDrive[2][256];  // the master's, then the slave's
};
static_assert(sizeof(HDD_INFO) == 1045);

// The services that nothing here calls are left untyped.
struct EFI_LEGACY_BIOS_PROTOCOL {
    static constexpr EFI_GUID kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;

    void* Int86;
    void* FarCall86;
    void* CheckPciRom;
    void* InstallPciRom;
    EFI_STATUS(EFIAPI* LegacyBoot)
    (EFI_LEGACY_BIOS_PROTOCOL* This, const EFI_DEVICE_PATH_PROTOCOL* BootOption, uint32_t LoadOptionsSize,
     void* LoadOptions);
    void* UpdateKeyboardLedStatus;
    EFI_STATUS(EFIAPI* GetBbsInfo)
    (EFI_LEGACY_BIOS_PROTOCOL* This, uint16_t* HddCount, HDD_INFO** HddInfo, uint16_t* BbsCount, BBS_TABLE** BbsTable);
    void* ShadowAllLegacyOproms;
    void* PrepareToBootEfi;
    void* GetLegacyRegion;
    void* CopyLegacyRegion;
    void* BootUnconventionalDevice;
};
static_assert(sizeof(EFI_LEGACY_BIOS_PROTOCOL) == 96);
