#include "boot/flow/boot_sequence.h"

#include <algorithm>

#include "base/variable.h"
#include "boot/flow/boot_flow.h"
#include "boot/options/launch.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/options/legacy_bios.h"
#include "engine/options/legacy_order.h"
#include "engine/platform.h"
#include "engine/post_state.h"
#include "foyer/boot_protocols.h"
#include "generated/strings.h"
#include "uefi/console.h"

namespace foyer {
namespace {

bool IsOneShot() {
    return Post().bootFlow == BootFlowCode::OneShot;
}

// Deleted before it is used, so that an option which hangs is not tried again.
std::optional<uint16_t> TakeBootNext() {
    constexpr char16_t kName[] = u"BootNext";
    const Result<uint16_t> number = ReadVariableAs<uint16_t>(kName, EFI_GLOBAL_VARIABLE_GUID);
    if (!number) return std::nullopt;
    DeleteVariable(kName, EFI_GLOBAL_VARIABLE_GUID);
    return *number;
}

bool IsActive(uint16_t number) {
    const BootOptionRecord* option = FindBootOptionRecord(number);
    return option && option->IsActive();
}

std::vector<uint16_t> LeadingActiveOptions() {
    std::vector<uint16_t> order = BootOptions().StoredOrder();
    order.erase(std::ranges::find_if_not(order, IsActive), order.end());
    return order;
}

// A legacy option whose first device is disabled has no enabled one.
bool IsWorthTrying(uint16_t number) {
    if (!IsActive(number)) return false;
    const BootOptionRecord& option = *FindBootOptionRecord(number);
    if (!option.IsBbs()) return true;
    const std::optional<LegacyGroup> group = StoredLegacyGroup(option);
    return group && !group->entries.empty() && !LegacyGroup::IsDisabled(group->entries.front());
}

// Gives a status only when the one-shot flow has had its attempt.
std::optional<EFI_STATUS> TryEach(std::span<const uint16_t> options, bool& attempted) {
    for (; !options.empty(); options = options.subspan(1)) {
        if (!IsWorthTrying(options.front())) continue;
        const EFI_STATUS status = BootOptionByNumber(options.front(), options);
        if (std::exchange(attempted, true)) continue;
        SignalProtocolNotify(kBootAttemptSignal);
        if (IsOneShot()) return status;
    }
    return std::nullopt;
}

void ReportNoOption() {
    if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut) {
        out->OutputString(out, OwnString(str::kNoBootOption).c_str());
    }
    size_t index = 0;
    if (SystemTable().ConIn) BootServices().WaitForEvent(1, &SystemTable().ConIn->WaitForKey, &index);
}

// Setup is closed to the holder of the user's password, so the legacy BIOS gets a last try of its own.
void GiveUp() {
    if (Post().accessLevel != PasswordAccessLevel::User) {
        Post().enterSetupRequested = true;
    } else if (EFI_LEGACY_BIOS_PROTOCOL* bios = LocateLegacyBios()) {
        bios->LegacyBoot(bios, nullptr, 0, nullptr);
    }
}

}  // namespace

std::optional<EFI_STATUS> RunBootSequence(EFI_STATUS statusSoFar) {
    if (const std::optional<uint16_t> next = TakeBootNext()) {
        if (IsOneShot()) return statusSoFar;
        BootOptionByNumber(*next);
    }

    const std::vector<uint16_t> options = LeadingActiveOptions();
    bool attempted = false;
    for (;;) {
        if (const std::optional<EFI_STATUS> status = TryEach(options, attempted)) return status;
        if (!BootFlowFallback()) break;
        if (!attempted) ReportNoOption();
        PollPostKeysHook(nullptr, nullptr);
        if (Post().enterSetupRequested) return std::nullopt;
        // A key that asks for some other flow would otherwise stop all further polling.
        Post().bootFlow = BootFlowCode::Normal;
    }
    GiveUp();
    return std::nullopt;
}

}  // namespace foyer
