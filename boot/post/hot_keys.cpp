#include "boot/post/hot_keys.h"

#include <algorithm>

#include "base/event.h"
#include "base/protocol.h"
#include "boot/options/key_options.h"
#include "boot/options/launch.h"
#include "boot/post/post_manager.h"
#include "boot/post/power_on_screen.h"
#include "boot/security/drive_security.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/keys.h"
#include "engine/post_state.h"
#include "engine/textui/action_source.h"
#include "foyer/post_status.h"
#include "generated/strings.h"

namespace foyer {
namespace {

constexpr std::chrono::milliseconds kPollPeriod(500);

// '.' is the keypad's Delete while Num Lock is on.
constexpr PostKey kSetupKeys[] = {ScanKey(SCAN_DELETE), ScanKey(SCAN_F2), CharacterKey(u'.')};
constexpr PostKey kBootMenuKey = ScanKey(SCAN_F8);

// A board adds keys of its own here. A recogniser answers a key that it claims with what the hand-shake is to run.
using KeyHandler = void (*)();
using KeyRecogniser = KeyHandler (*)(const KeyCodeRecord& key);
constexpr std::array<KeyRecogniser, 0> kKeyRecognisers = {};

struct HotKeys {
    Event pollTimer;
    std::optional<uint16_t> chosenOption;
    KeyHandler recognisedHandler = nullptr;
    bool bootMenuAnnounced = false;
    const BoardPasswordPolicyProtocol* passwordPolicy = nullptr;
};

HotKeys hotKeys;

bool IsDecided() {
    return Post().enterSetupRequested || Post().bootFlow != BootFlowCode::Normal;
}

bool RunKeyRecognisers(const KeyCodeRecord& key) {
    return std::ranges::any_of(kKeyRecognisers, [&key](KeyRecogniser recognise) {
        hotKeys.recognisedHandler = recognise(key);
        return hotKeys.recognisedHandler != nullptr;
    });
}

void ActOn(const KeyCodeRecord& key) {
    if (std::ranges::any_of(kSetupKeys, [&key](const PostKey& setupKey) { return KeyMatches(key, setupKey); })) {
        Post().enterSetupRequested = true;
    } else if (KeyMatches(key, kBootMenuKey)) {
        if (!std::exchange(hotKeys.bootMenuAnnounced, true)) {
            PostManager().WritePostMessage(OwnString(str::kEnteringBootMenu).c_str());
        }
        Post().bootFlow = BootFlowCode::BootMenu;
    } else if (const std::optional<uint16_t> option = FindHotKeyOption(key)) {
        hotKeys.chosenOption = option;
        Post().bootFlow = BootFlowCode::HotKeyOption;
    } else if (RunKeyRecognisers(key)) {
        Post().bootFlow = BootFlowCode::RecognisedKey;
    } else if (key.character == CHAR_TAB && Post().logoDisplayed) {
        DismissLogo();
        HookLeaveQuietBoot();
        ShowTextPostScreen();
    }
}

EFI_STATUS EFIAPI PollSetupRequest(bool* setupRequested, BootFlowCode* bootFlow) {
    if (!setupRequested || !bootFlow) return EFI_INVALID_PARAMETER;
    PollPostKeysHook(nullptr, nullptr);
    *setupRequested = Post().enterSetupRequested;
    *bootFlow = Post().bootFlow;
    return IsDecided() ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS EFIAPI StopPolling() {
    if (!hotKeys.pollTimer) return EFI_NOT_STARTED;
    StopPostKeyTimer();
    return EFI_SUCCESS;
}

void EFIAPI FreezeDrives() {
    FreezeDriveSecurity();
}

constexpr PostStatusProtocol kPostStatus = {PollSetupRequest, StopPolling, FreezeDrives};

}  // namespace

void PollPostHotKeys(EFI_EVENT, void*) {
    KeyCodeProtocol* keys = ConsoleKeyCodes();
    if (!keys || !SystemTable().ConIn || UiActionSource::AnyIsOpen()) return;
    while (!IsDecided()) {
        const std::optional<KeyCodeRecord> key = TakeKey(*keys);
        if (!key) return;
        ActOn(*key);
    }
}

void StartPostKeyPollTimer() {
    if (hotKeys.pollTimer) return;
    hotKeys.pollTimer = Event::Timer([] { PollPostKeysHook(hotKeys.pollTimer.Get(), nullptr); }).ValueOr({});
    hotKeys.pollTimer.StartPeriodic(kPollPeriod);
    hotKeys.pollTimer.Signal();
}

void StopPostKeyTimer() {
    hotKeys.pollTimer.Close();
}

void BootHotKeyOption() {
    if (hotKeys.chosenOption) BootOptionByNumber(*hotKeys.chosenOption);
}

void RunRecognisedKey() {
    if (hotKeys.recognisedHandler) hotKeys.recognisedHandler();
}

void InstallPostStatusProtocol() {
    InstallProtocol(kPostStatus);
    hotKeys.passwordPolicy = LocateProtocol<BoardPasswordPolicyProtocol>();
}

const BoardPasswordPolicyProtocol* BoardPasswordPolicy() {
    return hotKeys.passwordPolicy;
}

}  // namespace foyer
