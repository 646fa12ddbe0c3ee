#include "boot/flow/csm_settings.h"

#include "base/event.h"
#include "base/variable.h"
#include "boot/flow/setup_settings.h"
#include "foyer/engine_variables.h"
#include "foyer/main_form_set.h"
#include "foyer/setup_events.h"
#include "foyer/setup_variable.h"

namespace foyer {
namespace {

constexpr char16_t kVgaNotFoundName[] = u"VgaNotFoundFlag";
constexpr char16_t kForceCsmName[] = u"ForceCsmEnable";
constexpr char16_t kSecureBootSetupName[] = u"SecureBootSetup";

// With the module off, the cards are started by their UEFI drivers only.
constexpr uint8_t kUefiOnlyBootFilter = 0;
constexpr OptionRomPolicy kPoliciesWithoutCsm[] = {OptionRomPolicy::LegacyOnly, OptionRomPolicy::LegacyOnly,
                                                   OptionRomPolicy::BothLegacyFirst, OptionRomPolicy::LegacyOnly};

struct CsmWatch {
    CsmMode atSetupStart = CsmMode::Enabled;
    bool forced = false;
    bool armed = false;
    Event beforeSave;
};

CsmWatch watch;

bool SecureBootRequested() {
    const Result<Buffer> setup = ReadVariable(kSecureBootSetupName, kMainFormSetGuid);
    return setup && !setup->empty() && (*setup)[0] == 1;
}

void AdjustCsmSettingsOnSave() {
    if (!std::exchange(watch.armed, false)) return;
    SetupVariable* setup = SetupSettingsInSetup();
    if (setup == nullptr) return;
    if (setup->csmRequest != CsmMode::Auto) {
        setup->csmMode = setup->csmRequest;
    } else {
        setup->csmMode = SecureBootRequested() ? CsmMode::Disabled : CsmMode::Enabled;
        setup->csmBootFilter = kUefiOnlyBootFilter;
        setup->networkRomPolicy = kPoliciesWithoutCsm[0];
        setup->storageRomPolicy = kPoliciesWithoutCsm[1];
        setup->videoRomPolicy = kPoliciesWithoutCsm[2];
        setup->otherRomPolicy = kPoliciesWithoutCsm[3];
        if (watch.forced) setup->csmMode = CsmMode::Enabled;
    }
    // The default orders were made without the legacy devices, which now take part.
    if (watch.atSetupStart == CsmMode::Disabled && setup->csmMode == CsmMode::Enabled) {
        DeleteVariable(kDefaultBootOrderName, kDefaultBootOrderGuid);
        DeleteVariable(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid);
    }
}

}  // namespace

void WatchCsmSettingsSave() {
    DeleteVariable(kVgaNotFoundName, kSetupVariableGuid);
    const Result<SetupVariable> setup = ReadVariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid);
    watch.atSetupStart = setup ? setup->csmMode : CsmMode::Enabled;
    watch.forced = ReadVariable(kForceCsmName, kSetupVariableGuid).Status() != EFI_NOT_FOUND;
    watch.armed = true;
    if (!watch.beforeSave) {
        if (Result<Event> event = Event::OnProtocol(kBeforeSaveGuid, AdjustCsmSettingsOnSave))
            watch.beforeSave = *std::move(event);
    }
}

}  // namespace foyer
