#include "boot/flow/tpm_defaults.h"

#include <cstddef>

#include "base/hardware.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "boot/flow/setup_settings.h"
#include "engine/variables/cache.h"
#include "foyer/board_protocols.h"
#include "foyer/setup_service.h"
#include "foyer/setup_variable.h"

namespace foyer {
namespace {

constexpr VariableNumber kSettings = 0;  // "Setup"
constexpr uint64_t kTpmAccessRegister = 0xFED40000;
constexpr uint8_t kNothingAnswers = 0xFF;
constexpr size_t kBanks = 5;

bool DiscreteTpmMissing() {
    const SetupVariable* setup = SetupSettingsInSetup();
    return setup != nullptr && setup->discreteTpmSelected != 0 &&
           ReadMmio<uint8_t>(kTpmAccessRegister) == kNothingAnswers;
}

void Put(size_t offset, uint8_t value) {
    WriteVariableCache(kSettings, offset, AsBytes(value));
}

// Bank n's entry is its bit, kept in place: 0 or 1 << n.
void PutBanks(size_t offset, uint32_t bits, size_t count) {
    for (size_t bank = 0; bank < count; ++bank) Put(offset + bank, static_cast<uint8_t>(bits & (1u << bank)));
}

}  // namespace

void LoadTpmDefaults() {
    if (LocateProtocol<SetupServiceProtocol>() == nullptr) return;
    const bool missing = DiscreteTpmMissing();
    const auto* tpm = LocateProtocol<BoardTpmInfoProtocol>();
    if (tpm == nullptr) return;

    Put(offsetof(SetupVariable, tpm2Device), tpm->tpm2Device);
    Put(offsetof(SetupVariable, tpmSpecVersion), tpm->specVersion);
    Put(offsetof(SetupVariable, tpmEnable), tpm->enable);
    Put(offsetof(SetupVariable, tpmDeviceType), tpm->deviceType);
    Put(offsetof(SetupVariable, tpmSupport), tpm->support);
    Put(offsetof(SetupVariable, tpmOperation), tpm->operation);
    Put(offsetof(SetupVariable, tpmHardware), tpm->hardware);
    Put(offsetof(SetupVariable, tpmEnabledState), tpm->enabledState);
    Put(offsetof(SetupVariable, tpmOwnedState), tpm->ownedState);
    Put(offsetof(SetupVariable, tpmError), tpm->error);
    Put(offsetof(SetupVariable, tpmDeviceMissing), missing ? 1 : 0);
    // Without the board's bitmap, no bank counts as active.
    const Buffer active = ReadVariable(kPcrBitmapName, kPcrBitmapGuid).ValueOr({});
    PutBanks(offsetof(SetupVariable, tpmActiveBanks), active.empty() ? 0 : active[0], kBanks);
    Put(offsetof(SetupVariable, tpmInterfaceType), tpm->interfaceType);
    PutBanks(offsetof(SetupVariable, tpmSupportedBanks), tpm->supportedBanks, kBanks - 1);
    Put(offsetof(SetupVariable, tpmSupportedBanks) + kBanks - 1, (tpm->supportedBanks >> (kBanks - 1)) & 1);
}

}  // namespace foyer
