// Whether the platform starts its network drivers, and turning them on for the internet update.
#include "base/firmware.h"
#include "base/hardware.h"
#include "base/variable.h"
#include "foyer/engine_variables.h"
#include "foyer/network_variables.h"
#include "foyer/setup_variable.h"
#include "generated/strings.h"
#include "setupui/dialogs/message_box.h"
#include "uefi/runtime_services.h"
#include "update/internet_update.h"

namespace foyer {
namespace {

struct Stored {
    bool read = false;
    uint32_t attributes = kStoredRuntime;
};

template <typename T>
T ReadOrZeros(const char16_t* name, const EFI_GUID& vendor, Stored& stored) {
    const auto value = ReadVariableAs<T>(name, vendor, &stored.attributes);
    stored.read = static_cast<bool>(value);
    if (!stored.read) stored.attributes = kStoredRuntime;
    return value.ValueOr(T{});
}

}  // namespace

bool EnsureNetworkStackEnabled() {
    Stored stackStored, setupStored;
    auto stack = ReadOrZeros<NetworkStackVar>(NetworkStackVar::kName, NetworkStackVar::kGuid, stackStored);
    auto setup = ReadOrZeros<SetupVariable>(kSetupVariableName, kSetupVariableGuid, setupStored);
    if (NetworkStackEnabled(stack, setup)) return true;
    if (!MessageBoxTokens(str::kEnableNetworkTitle, str::kEnableNetworkQuestion, BoxType::YesNo)) return false;

    // A write that fails ends here, without the reset: the machine would only come back with the stack still off.
    stack.enable = 1;
    if (EFI_ERROR(
            WriteVariable(NetworkStackVar::kName, NetworkStackVar::kGuid, stackStored.attributes, AsBytes(stack)))) {
        return false;
    }
    // A "Setup" that could not be read is left alone: writing it would replace every setting with a zero.
    if (setupStored.read && setup.networkRomPolicy != OptionRomPolicy::UefiOnly) {
        setup.networkRomPolicy = OptionRomPolicy::UefiOnly;
        if (EFI_ERROR(WriteVariable(kSetupVariableName, kSetupVariableGuid, setupStored.attributes, AsBytes(setup)))) {
            return false;
        }
    }
    const uint8_t enter = 1;
    if (EFI_ERROR(WriteVariable(kEnterUpdateName, kEnterUpdateGuid, kStoredBootOnly, AsBytes(enter)))) return false;
    RuntimeServices().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
    HaltMachine();
}

}  // namespace foyer
