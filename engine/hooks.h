// Hook points: the places at which board and feature code joins the start-up, boot and setup flow without the flow
// naming it. Their members are listed in driver/hook_table.cpp.
//
// Members run in table order, in the caller's context and at its TPL. None can stop the ones after it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

#include "uefi/types.h"

namespace foyer {

class VariableCache;
struct Confirmation;
struct KeyCodeRecord;
enum class UiActionCode : uint32_t;

// A hook point whose members take and return nothing. Calling it runs them: HookPostLogo().
struct HookId {
    uint32_t number;

    void operator()() const;
    friend constexpr bool operator==(HookId, HookId) = default;
};

inline constexpr HookId HookPostLogo{0xFFFF0001};
inline constexpr HookId HookEnterSetup{0xFFFF0003};
inline constexpr HookId HookProceedToBoot{0xFFFF0004};
inline constexpr HookId HookDriverEntry{0xFFFF0005};
inline constexpr HookId HookBootFlowStart{0xFFFF0006};
inline constexpr HookId HookBeforeLegacyBoot{0xFFFF0009};
inline constexpr HookId HookAfterLegacyBoot{0xFFFF000A};
inline constexpr HookId HookBeforeEfiBoot{0xFFFF000B};
inline constexpr HookId HookAfterEfiBoot{0xFFFF000C};
inline constexpr HookId HookAfterSaveChanges{0xFFFF000D};
inline constexpr HookId HookAfterLoadDefaults{0xFFFF000E};
inline constexpr HookId HookPostWaitLoop{0xFFFF000F};
// The reserved points keep places for a board's own work, and nothing in this tree runs them: 0x10 to 0x13 are run
// through RunHookListWithResult, 0x24 through RunHookListWithArgs, 0x27 through RunHookList.
inline constexpr HookId HookReserved10{0xFFFF0010};
inline constexpr HookId HookReserved11{0xFFFF0011};
inline constexpr HookId HookReserved12{0xFFFF0012};
inline constexpr HookId HookReserved13{0xFFFF0013};
inline constexpr HookId HookInvalidKey{0xFFFF0016};
inline constexpr HookId HookAfterRestoreUserDefaults{0xFFFF0017};
inline constexpr HookId HookAfterLoadDefaultCaches{0xFFFF0018};
inline constexpr HookId HookAfterDiscardChanges{0xFFFF0019};
inline constexpr HookId HookSettingChanged{0xFFFF001A};
inline constexpr HookId HookBootPopupMenu{0xFFFF001B};
inline constexpr HookId HookBootPopupSelection{0xFFFF001C};
inline constexpr HookId HookBeforeSetupReset{0xFFFF001E};
inline constexpr HookId HookBootSelectedOption{0xFFFF0020};
inline constexpr HookId HookPostScreenReady{0xFFFF0021};
inline constexpr HookId HookAdjustSetupPages{0xFFFF0022};
inline constexpr HookId HookTextPostScreenReady{0xFFFF0023};
inline constexpr HookId HookReserved24{0xFFFF0024};
inline constexpr HookId HookLeaveQuietBoot{0xFFFF0025};
inline constexpr HookId HookSetupStart{0xFFFF0026};
inline constexpr HookId HookReserved27{0xFFFF0027};

// A mouse event on the text screen.
struct MouseAction {
    uint32_t row;
    uint32_t column;
    uint32_t event;
};

// The console attributes from which the text-mode classes pick their colours.
using UiColors = std::array<uint8_t, 15>;

template <typename Function>
using HookMembers = std::initializer_list<Function*>;

template <typename Function>
struct HookRow {
    HookId id;
    HookMembers<Function> members;
};

template <typename Function>
using HookRows = std::initializer_list<HookRow<Function>>;

using HookResultMember = uint64_t(uint64_t argument);
using HookArgumentsMember = void(void* object, uint64_t value);

// A hook point with arguments or a result has a field of its own, so that the compiler checks its members.
struct HookTable {
    HookRows<void()> rows;
    HookRows<HookResultMember> rowsWithResult;
    HookRows<HookArgumentsMember> rowsWithArgs;
    HookMembers<bool()> postPasswordCheck;
    HookMembers<UiActionCode(const KeyCodeRecord& key)> keyToAction;
    HookMembers<void(EFI_EVENT event, void* context)> pollPostKeys;
    HookMembers<void(std::span<char16_t> slot)> encodePassword;
    HookMembers<UiColors()> controlColors;
    HookMembers<void(const VariableCache& defaults, const std::optional<Confirmation>& confirmation)> loadDefaults;
    HookMembers<UiActionCode(const MouseAction& action)> mouseToAction;
};

extern const HookTable kHookTable;

// Where a row keeps a place with no work.
void EmptyHookMember();
void EmptyHookMember(void* object, uint64_t value);
uint64_t ZeroHookMember(uint64_t argument);

// A member whose result is of no use at its hook point.
template <auto Function>
void IgnoringResult() {
    Function();
}

// The members of the hook point's row, in run order; nothing when the table has no row for it.
template <typename Function>
std::optional<HookMembers<Function>> FindHookMembers(HookRows<Function> rows, HookId id) {
    for (const HookRow<Function>& row : rows) {
        if (row.id == id) return row.members;
    }
    return std::nullopt;
}

// Runs the members of the hook point's row. The fallback runs only when there is no row, not when the row is empty.
void RunHookList(HookId id, void (*fallback)() = nullptr, const HookTable& table = kHookTable);

// Gives the last member's answer, 0 from a row without members; without a row, the fallback's answer.
uint64_t RunHookListWithResult(HookId id, HookResultMember* fallback, uint64_t argument,
                               const HookTable& table = kHookTable);

void RunHookListWithArgs(HookId id, HookArgumentsMember* fallback, void* object, uint64_t value,
                         const HookTable& table = kHookTable);

// Runs every power-on password check; true when any of them answered true.
bool RunPostPasswordHooks();

// These three give their last member's answer.
UiActionCode MapKeyToAction(const KeyCodeRecord& key);
UiActionCode MapMouseToAction(const MouseAction& action);
UiColors GetControlColors();

// Also the notify function of the power-on key timers, so its members may run above TPL_APPLICATION.
void EFIAPI PollPostKeysHook(EFI_EVENT event, void* context);

// Turns the password in the slot into its stored form, in place.
void HookEncodePassword(std::span<char16_t> slot);

void HookLoadDefaults(const VariableCache& defaults, const std::optional<Confirmation>& confirmation);

}  // namespace foyer
