// The other drivers from which the hardware monitor gets its readings. A board may lack any of them.
#pragma once

#include "uefi/types.h"

namespace foyer {

struct CpuSummaryProtocol {
    static constexpr EFI_GUID kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

    uint32_t frequencyMhz;
    uint32_t referenceClockTenthsMhz;
    uint32_t ratioThousandths;
    uint32_t memorySpeedMhz;
    uint32_t memorySizeMb;
};
static_assert(sizeof(CpuSummaryProtocol) == 20);

enum class SensorCode : uint32_t {
    None = 0,
    CpuTemperature = 2526,
    BoardTemperature = 2528,
    CpuFan = 2530,
    Chassis1Fan = 2532,
    Chassis2Fan = 2534,
    Chassis3Fan = 2536,
    Pump = 2538,
    CoreVoltage = 2540,
    Rail3V3 = 2542,
    Rail5V = 2544,
    Rail12V = 2546,
};

struct SensorReadProtocol {
    static constexpr EFI_GUID kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;

    using Reader = int32_t(EFIAPI*)(SensorCode code);

    Reader ReadTemperature;  // in tenths of a degree Celsius
    Reader ReadVoltage;      // in mV
    Reader ReadFanSpeed;     // in RPM
};
static_assert(sizeof(SensorReadProtocol) == 24);

// Each adjustable supply has one of these, under a GUID of its own.
struct VoltageSourceProtocol {
    EFI_STATUS(EFIAPI* Read)(uint64_t* millivolts);
};

inline constexpr EFI_GUID kCoreVoltageSourceGuid = "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid;
inline constexpr EFI_GUID kSocVoltageSourceGuid = "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid;
inline constexpr EFI_GUID kDramVoltageSourceGuid = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;
inline constexpr EFI_GUID kChipsetCoreVoltageSourceGuid = "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid;
inline constexpr EFI_GUID kChipsetIoVoltageSourceGuid = "7A820971-026C-4413-8509-D128274A2B7B"_guid;
inline constexpr EFI_GUID kPllVoltageSourceGuid = "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid;
inline constexpr EFI_GUID kTerminationVoltageSourceGuid = "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid;
inline constexpr EFI_GUID kWordLineVoltageSourceGuid = "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid;
inline constexpr EFI_GUID kStandbyVoltageSourceGuid = "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid;

struct DramVoltageProtocol : VoltageSourceProtocol {
    static constexpr EFI_GUID kGuid = kDramVoltageSourceGuid;
};

struct ProcessorRecord {
    uint8_t reserved[16];
    const char* brand;
};
static_assert(offsetof(ProcessorRecord, brand) == 16);

struct ProcessorInfoProtocol {
    static constexpr EFI_GUID kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

    EFI_STATUS(EFIAPI* GetRecord)(ProcessorInfoProtocol* self, size_t processor, const ProcessorRecord** record);
};

struct DimmRecord {
    char16_t module[52];
    uint64_t sizeMb;
    uint64_t speedMhz;
};
static_assert(offsetof(DimmRecord, sizeMb) == 104 && sizeof(DimmRecord) == 120);

struct DimmInfoProtocol {
    static constexpr EFI_GUID kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

    // Fails for an empty slot.
    EFI_STATUS(EFIAPI* GetSlot)(size_t slot, DimmRecord* record);
};

struct StorageSlotRecord {
    uint8_t reserved[29];
    uint8_t secondControllerBridge;  // 0 to 7; 0xFF without a second controller
};
static_assert(offsetof(StorageSlotRecord, secondControllerBridge) == 29);

struct StorageSlotInfoProtocol {
    static constexpr EFI_GUID kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

    void* reserved[3];
    const StorageSlotRecord* slots;
};
static_assert(offsetof(StorageSlotInfoProtocol, slots) == 24);

}  // namespace foyer
