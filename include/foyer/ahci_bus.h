// The AHCI bus driver's protocol, as far as setup uses it: its list of attached devices and the operation that sends
// a command without data. The records belong to that driver; only these fields are read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/types.h"

namespace foyer {

struct AhciListLink {
    AhciListLink* next;
    AhciListLink* previous;
};

// One attached device. Its list link lies inside it, on an 8-byte boundary.
struct [[gnu::packed, gnu::aligned(8)]] AhciDeviceRecord {
    uint8_t reserved0[187];
    uint16_t portMultiplier;  // 0xFFFF: no device
    uint8_t reserved189[2];
    uint8_t deviceFlags;
    uint8_t reserved192[99];
    uint16_t sataFeatures;  // identify data: the features that the device supports and has on
    uint8_t reserved293[627];
    AhciListLink link;
};
static_assert(offsetof(AhciDeviceRecord, portMultiplier) == 920 - 733);
static_assert(offsetof(AhciDeviceRecord, deviceFlags) == 920 - 729);
static_assert(offsetof(AhciDeviceRecord, sataFeatures) == 920 - 629);
static_assert(offsetof(AhciDeviceRecord, link) == 920);

inline constexpr uint16_t kNoPortMultiplier = 0xFFFF;
inline constexpr uint8_t kDeviceIsAta = 1u << 6;
inline constexpr uint16_t kSettingsPreservationSupported = 1u << 1;
inline constexpr uint16_t kSettingsPreservationOff = 1u << 2;

// SET FEATURES with the subcommand that turns a SATA feature off; the sector count names the feature.
inline constexpr uint8_t kSetFeatures = 0xEF;
inline constexpr uint8_t kDisableSataFeature = 0x90;
inline constexpr uint16_t kSettingsPreservationFeature = 6;

// The command record of a non-data command.
struct [[gnu::packed]] AtaCommandBlock {
    uint8_t reserved0[12];
    uint8_t features;
    uint8_t reserved13;
    uint16_t sectorCount;
    uint8_t reserved16[7];
    uint8_t command;
    uint8_t reserved24[25];
};
static_assert(sizeof(AtaCommandBlock) == 49);
static_assert(offsetof(AtaCommandBlock, features) == 12 && offsetof(AtaCommandBlock, command) == 23);

struct AhciBusProtocol;
using AhciNonDataCommand = EFI_STATUS(EFIAPI*)(AhciBusProtocol* self, AhciDeviceRecord* device,
                                               AtaCommandBlock* command);

struct AhciBusProtocol {
    static constexpr EFI_GUID kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

    uint8_t reserved0[0x58];
    AhciListLink devices;  // a ring: the head links to itself when empty
    uint8_t reserved68[0xB0 - 0x68];
    AhciNonDataCommand NonDataCommand;
};
static_assert(offsetof(AhciBusProtocol, devices) == 0x58);
static_assert(offsetof(AhciBusProtocol, NonDataCommand) == 0xB0);

}  // namespace foyer
