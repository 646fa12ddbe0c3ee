#include "board/platform/memory_profile.h"

#include <array>

#include "base/protocol.h"
#include "base/variable.h"
#include "board/options.h"
#include "foyer/memory_profile.h"

namespace foyer::board {
namespace {

constexpr const char16_t* kChoiceName = kMemoryProfileChoiceName;
constexpr const EFI_GUID& kChoiceGuid = kMemoryProfileChoiceGuid;

struct Profile {
    const char16_t* name;
};
constexpr Profile kProfiles[] = {
    {u"DDR4-3600 16-19-19-39 1.35V"},
    {u"DDR4-4000 18-22-22-42 1.40V"},
};

MemoryProfileKind Kind() {
    return static_cast<MemoryProfileKind>(NumberOption("memory-profiles").value_or(3));
}

// The kind's list of profiles, by the index that the setup shows.
std::vector<const Profile*> Offered() {
    switch (Kind()) {
    case MemoryProfileKind::FirstOnly: return {&kProfiles[0]};
    case MemoryProfileKind::SecondOnly: return {&kProfiles[1]};
    case MemoryProfileKind::Both: return {&kProfiles[0], &kProfiles[1]};
    default: return {};
    }
}

uint8_t Chosen() {
    const Result<uint8_t> stored = ReadVariableAs<uint8_t>(kChoiceName, kChoiceGuid);
    return stored && *stored < Offered().size() ? *stored : kNoMemoryProfile;
}

EFI_STATUS EFIAPI GetKind(MemoryProfileProtocol*, MemoryProfileKind* kind) {
    if (!kind) return EFI_INVALID_PARAMETER;
    *kind = Kind();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetCurrent(MemoryProfileProtocol*, uint8_t state[4]) {
    if (!state) return EFI_INVALID_PARAMETER;
    state[0] = Chosen();
    return EFI_SUCCESS;
}

// An index past the kind's list turns the profiles off.
EFI_STATUS EFIAPI Select(MemoryProfileProtocol*, uint8_t index) {
    const uint8_t chosen = index < Offered().size() ? index : kNoMemoryProfile;
    return WriteVariable(kChoiceName, kChoiceGuid, kStoredRuntime, AsBytes(chosen));
}

EFI_STATUS EFIAPI GetName(MemoryProfileProtocol*, const char16_t** name) {
    if (!name) return EFI_INVALID_PARAMETER;
    const uint8_t chosen = Chosen();
    *name = chosen == kNoMemoryProfile ? u"Disabled" : Offered()[chosen]->name;
    return EFI_SUCCESS;
}

MemoryProfileProtocol protocol = {.GetKind = GetKind, .GetCurrent = GetCurrent, .Select = Select, .GetName = GetName};

}  // namespace

EFI_STATUS InstallMemoryProfile() {
    return InstallProtocol(protocol);
}

}  // namespace foyer::board
