#include "hwmon/board_hooks.h"

#include "base/firmware.h"
#include "base/hardware.h"
#include "base/protocol.h"
#include "foyer/hwmon_chip.h"

namespace foyer {
namespace {

constexpr uint16_t kExtendedCmosIndex = 0x72;
constexpr uint16_t kExtendedCmosData = 0x73;
constexpr uint8_t kSetupFlagsRegister = 0x84;
constexpr uint8_t kSetupRanBit = 1u << 1;

}  // namespace

void ResetRequestHook() {
    auto* request = LocateProtocol<ResetRequestProtocol>();
    if (!request || request->pending == 0) return;
    request->pending = 0;
    RuntimeServices().ResetSystem(static_cast<EFI_RESET_TYPE>(request->resetType), EFI_SUCCESS, 0, nullptr);
    HaltMachine();
}

void ClearCmosFlagHook() {
    WritePort<uint8_t>(kExtendedCmosIndex, kSetupFlagsRegister);
    const auto flags = ReadPort<uint8_t>(kExtendedCmosData);
    WritePort<uint8_t>(kExtendedCmosData, flags & ~kSetupRanBit);
}

}  // namespace foyer
