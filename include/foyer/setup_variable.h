// The board's main settings variable, "Setup". The board's forms edit it, and the driver reads a few of its fields.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"

namespace foyer {

inline constexpr char16_t kSetupVariableName[] = u"Setup";
inline constexpr EFI_GUID kSetupVariableGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;

enum class CsmMode : uint8_t { Auto = 0, Enabled = 1, Disabled = 2 };

// Which driver of an expansion card is started while the compatibility support module is on.
enum class OptionRomPolicy : uint8_t { Ignore = 0, BothLegacyFirst = 2, LegacyOnly = 5, UefiOnly = 6 };

// The `board` ranges are the board's own: the driver stores them and never looks inside.
struct [[gnu::packed]] SetupVariable {
    uint8_t board0[4];
    uint8_t fastBoot;
    uint8_t fastBootInputSupport;  // 2 leaves the keyboard off during a fast boot
    uint8_t board6[3];
    uint8_t tpmEnable;
    uint8_t tpmSupport;
    uint8_t tpmOperation;
    uint8_t tpmHardware;
    uint8_t tpmActive;
    uint8_t tpmEnabledState;
    uint8_t tpmOwnedState;
    uint8_t tpmDeviceType;
    uint8_t tpmSpecVersion;
    uint8_t tpmDeviceMissing;
    uint8_t tpmError;
    uint8_t tpm2Device;
    uint8_t board21[4];
    uint8_t tpmInterfaceType;
    uint8_t board26[2];
    uint8_t tpmActiveBanks[5];
    uint8_t tpmSupportedBanks[5];
    uint8_t board38[2];
    uint8_t discreteTpmSelected;
    uint8_t board41[210];
    uint8_t sataRaidMode;  // 1: the ports belong to the RAID controller and are not listed
    uint8_t board252[112];
    uint8_t postErrorCode;
    uint8_t postErrorPending;
    uint8_t board366[72];
    CsmMode csmRequest;  // what the user chose
    CsmMode csmMode;     // what the next boot does: never Auto
    uint8_t board440[4];
    uint8_t csmBootFilter;
    OptionRomPolicy networkRomPolicy;
    OptionRomPolicy storageRomPolicy;
    OptionRomPolicy videoRomPolicy;
    OptionRomPolicy otherRomPolicy;
    uint8_t board449[3];
    uint8_t startInSimplifiedView;
    uint8_t performanceMode;
    uint8_t pageTransitionsOff;
    uint8_t board455[1];
};
static_assert(sizeof(SetupVariable) == 456);
static_assert(offsetof(SetupVariable, tpmActive) == 13 && offsetof(SetupVariable, tpmDeviceMissing) == 18);
static_assert(offsetof(SetupVariable, tpmActiveBanks) == 28 && offsetof(SetupVariable, discreteTpmSelected) == 40);
static_assert(offsetof(SetupVariable, sataRaidMode) == 251 && offsetof(SetupVariable, postErrorCode) == 364);
static_assert(offsetof(SetupVariable, csmRequest) == 438 && offsetof(SetupVariable, networkRomPolicy) == 445);
static_assert(offsetof(SetupVariable, startInSimplifiedView) == 452);

}  // namespace foyer
