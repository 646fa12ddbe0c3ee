// The registers of the board's monitoring controller, as its driver offers them.
#pragma once

#include "uefi/types.h"

namespace foyer {

inline constexpr uint16_t kTemperatureOffsetRegister = 0x8290;
inline constexpr uint16_t kPlatformTypeRegister = 0x83B0;  // the code in bits 0 to 3, a flag in bit 7

struct HwMonAccessProtocol {
    static constexpr EFI_GUID kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;

    void* reserved0;
    EFI_STATUS(EFIAPI* ReadRegister)(HwMonAccessProtocol* self, uint16_t number, uint8_t* value);
    void* reserved2[2];
    EFI_STATUS(EFIAPI* CheckReady)(HwMonAccessProtocol* self, uint64_t* state);
};
static_assert(offsetof(HwMonAccessProtocol, ReadRegister) == 8 && offsetof(HwMonAccessProtocol, CheckReady) == 32);

}  // namespace foyer
