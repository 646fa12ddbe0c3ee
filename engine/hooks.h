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
inline constexpr HookId HookLeaveQuietBoot{0xFFFF0025};
inline constexpr HookId HookSetupStart{0xFFFF0026};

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

struct HookRow {
    HookId id;
    HookMembers<void()> members;
};

// A hook point with arguments or a result has a field of its own, so that the compiler checks its members.
struct HookTable {
    std::initializer_list<HookRow> rows;
    HookMembers<bool()> postPasswordCheck;
    HookMembers<UiActionCode(const KeyCodeRecord& key)> keyToAction;
    HookMembers<void(EFI_EVENT event, void* context)> pollPostKeys;
    HookMembers<void(std::span<char16_t> slot)> encodePassword;
    HookMembers<UiColors()> controlColors;
    HookMembers<void(const VariableCache& defaults, const std::optional<Confirmation>& confirmation)> loadDefaults;
    HookMembers<UiActionCode(const MouseAction& action)> mouseToAction;
};

extern const HookTable kHookTable;

// Runs the members of the hook point's row. The fallback runs only when there is no row, not when the row is empty.
void RunHookList(HookId id, void (*fallback)() = nullptr, const HookTable& table = kHookTable);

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
