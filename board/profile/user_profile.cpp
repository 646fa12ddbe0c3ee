#include "board/profile/user_profile.h"

#include <algorithm>

#include "base/hardware.h"
#include "base/protocol.h"
#include "board/flash/update_agent.h"
#include "board/forms/board_settings.h"
#include "foyer/fan_settings.h"
#include "foyer/lighting_setting.h"
#include "foyer/setup_variable.h"
#include "uefi/runtime_services.h"

namespace foyer::board {
namespace {

// Raised whenever one of the variables below changes its layout, so that an older profile is refused.
constexpr uint32_t kControlVersion = 1;

constexpr uint32_t kProcessorSignatureLeaf = 1;
constexpr uint32_t kFamilyMask = 0x0FF00F00;  // the family and the extended family, not the model or the stepping

struct KeptVariable {
    const char16_t* name;
    EFI_GUID guid;
};

// The settings that a profile keeps: what the user sets, and nothing that the machine reports about itself.
constexpr EFI_GUID kOverclockGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;
constexpr KeptVariable kKeptVariables[] = {
    {kSetupVariableName, kSetupVariableGuid},         {u"BootTimeout", kBoardVariablesGuid},
    {kFanSettingsName, kSetupVariableGuid},           {kFanPresetsName, kSetupVariableGuid},
    {u"VARSTORE_OCMR_SETTINGS_NAME", kOverclockGuid}, {kLightingSettingName, kSetupVariableGuid},
};

std::vector<uint8_t>& SavedProfile() {
    static std::vector<uint8_t> saved;
    return saved;
}

const SetupServiceProtocol* SetupServices() {
    return LocateProtocol<SetupServiceProtocol>();
}

// The cached bytes, which a save of the settings writes.
MutableBytes CachedVariable(const SetupServiceProtocol& setup, const char16_t* name, const EFI_GUID& guid) {
    void* data = nullptr;
    uint64_t size = 0;
    if (EFI_ERROR(setup.FindVariable(name, &guid, &data, &size)) || data == nullptr) return {};
    return {static_cast<uint8_t*>(data), size};
}

std::vector<ProfileVariable> CurrentSettings(const SetupServiceProtocol& setup) {
    std::vector<ProfileVariable> variables;
    for (const KeptVariable& kept : kKeptVariables) {
        const MutableBytes bytes = CachedVariable(setup, kept.name, kept.guid);
        if (!bytes.empty()) variables.push_back({kept.guid, kept.name, {bytes.begin(), bytes.end()}});
    }
    return variables;
}

bool IsKept(const ProfileVariable& variable) {
    return std::ranges::any_of(kKeptVariables, [&variable](const KeptVariable& kept) {
        return kept.guid == variable.guid && variable.name == kept.name;
    });
}

// Every variable of the file must be one that this board keeps, with the size that it has here; only then is any of
// them copied.
std::optional<ProfileRefusal> ApplySettings(const SetupServiceProtocol& setup,
                                            const std::vector<ProfileVariable>& variables) {
    std::vector<MutableBytes> targets;
    for (const ProfileVariable& variable : variables) {
        const MutableBytes target = CachedVariable(setup, variable.name.c_str(), variable.guid);
        if (!IsKept(variable) || target.size() != variable.data.size()) return ProfileRefusal::OtherControlVersion;
        targets.push_back(target);
    }
    for (size_t index = 0; index < variables.size(); ++index) CopyBytes(targets[index], variables[index].data);
    return std::nullopt;
}

int64_t LoadProfile(const SetupServiceProtocol& setup, Bytes file) {
    const ParsedProfile parsed = ParseProfileFile(file, ThisMachine());
    if (const auto* refusal = std::get_if<ProfileRefusal>(&parsed)) return static_cast<int64_t>(*refusal);
    const auto refusal = ApplySettings(setup, std::get<std::vector<ProfileVariable>>(parsed));
    return refusal ? static_cast<int64_t>(*refusal) : static_cast<int64_t>(ProfileLoadResult::Loaded);
}

}  // namespace

ProfileIdentity ThisMachine() {
    ProfileIdentity identity{.cpuFamily = Cpuid(kProcessorSignatureLeaf).eax & kFamilyMask,
                             .controlVersion = kControlVersion};
    std::ranges::copy(std::string_view(kBoardModel), identity.platform.begin());
    return identity;
}

int64_t EFIAPI SerializeProfile(size_t operation, uint64_t* size, void** data) {
    const SetupServiceProtocol* setup = SetupServices();
    if (setup == nullptr || size == nullptr || data == nullptr) return static_cast<int64_t>(EFI_INVALID_PARAMETER);
    switch (static_cast<ProfileOperation>(operation)) {
    case ProfileOperation::Load:
        if (*data == nullptr) return static_cast<int64_t>(ProfileRefusal::Damaged);
        return LoadProfile(*setup, {static_cast<const uint8_t*>(*data), *size});
    case ProfileOperation::Save:
        SavedProfile() = BuildProfileFile(ThisMachine(), CurrentSettings(*setup));
        *size = SavedProfile().size();
        *data = SavedProfile().data();
        return 0;
    }
    return static_cast<int64_t>(EFI_UNSUPPORTED);
}

EFI_STATUS OpenUserProfile() {
    const SetupServiceProtocol* setup = SetupServices();
    if (setup == nullptr) return EFI_NOT_READY;
    return setup->OpenUserProfilePage(SerializeProfile);
}

}  // namespace foyer::board
