// The fan controller's registers, as its driver offers them, and the fan model that this driver publishes.
#pragma once

#include <array>

#include "foyer/fan_curve.h"
#include "uefi/types.h"

namespace foyer {

struct HwMonChipProtocol {
    static constexpr EFI_GUID kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

    void* reserved[4];
    EFI_STATUS(EFIAPI* ReadRegister)(uint8_t bank, uint8_t number, uint8_t* value);
    EFI_STATUS(EFIAPI* WriteRegister)(uint8_t bank, uint8_t number, uint8_t value);
};
static_assert(offsetof(HwMonChipProtocol, ReadRegister) == 32 && offsetof(HwMonChipProtocol, WriteRegister) == 40);

// The interface is the array of the current FanCurveRecords, one for each fan id from 14 to 20.
using FanCurveModelProtocol = std::array<FanCurveRecord, 7>;
inline constexpr EFI_GUID kFanCurveModelProtocolGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

// A pending reset that another driver asks for at power-on.
struct ResetRequestProtocol {
    static constexpr EFI_GUID kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

    uint8_t pending;
    uint8_t resetType;  // as ResetSystem takes it; 0 is cold
};
static_assert(sizeof(ResetRequestProtocol) == 2);

}  // namespace foyer
