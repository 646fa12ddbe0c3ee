#include "boot/flow/handshake.h"

#include <algorithm>

#include "base/event.h"
#include "base/hardware.h"
#include "base/scope_exit.h"
#include "base/variable.h"
#include "boot/flow/board_status.h"
#include "boot/flow/boot_flow.h"
#include "boot/flow/boot_sequence.h"
#include "boot/options/discovery.h"
#include "boot/ports.h"
#include "boot/post/hot_keys.h"
#include "boot/post/power_on_screen.h"
#include "boot/post/version_strings.h"
#include "boot/security/passwords.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/languages.h"
#include "engine/lifecycle.h"
#include "engine/platform.h"
#include "engine/post_state.h"
#include "engine/variables/cache.h"
#include "foyer/engine_variables.h"
#include "generated/strings.h"
#include "uefi/console.h"

namespace foyer {
namespace {

using namespace std::chrono_literals;

constexpr uint16_t kDefaultTimeout = 10;
constexpr uint16_t kWaitForKey = 0xFFFF;
// From this many seconds on, the wait is the longest that its count of tenths can hold.
constexpr uint16_t kLongTimeout = 6553;
constexpr Event::Duration kLongestTimeout = 6553400ms;
constexpr Event::Duration kWaitPollPeriod = 10ms;

bool IsOneShot() {
    return Post().bootFlow == BootFlowCode::OneShot;
}

void PollKeys() {
    PollPostKeysHook(nullptr, nullptr);
}

// A one-shot boot does not wait. But if the keyboard controller holds a key, its driver gets time to deliver it.
void CatchKeyBeforeOneShot() {
    constexpr uint16_t kKeyboardStatusPort = 0x64, kPostCodePort = 0x80;
    constexpr uint8_t kOutputBufferFull = 0x01;
    if (Post().enterSetupRequested || StoredBootFlow() != BootFlowCode::OneShot) return;
    const auto keyboardStatus = ReadPort<uint8_t>(kKeyboardStatusPort);
    if (!(keyboardStatus & kOutputBufferFull)) return;
    const Event poll = Event::Timer(PollKeys).ValueOr({});
    poll.StartPeriodic(100ms);
    WritePort(kPostCodePort, keyboardStatus);
    Stall(1s);
    PollKeys();
}

void Prepare() {
    // An update asked for by the last start, or by the platform, goes straight into setup.
    if (ReadVariableAs<uint8_t>(kEnterUpdateName, kEnterUpdateGuid).ValueOr(0) == 1 || BootModeAsksForUpdate()) {
        Post().bootFlow = BootFlowCode::FlashUpdate;
    }
    HookBootFlowStart();
    EnsurePostScreen();
    if (!CurrentCache().IsLoaded()) ReloadVariableCache();
    StopPostKeyTimer();
    CatchKeyBeforeOneShot();
}

// In seconds.
uint16_t ReadTimeout() {
    if (const auto stored = LoadAt<uint16_t>(ReadVariableByIndex(var::kBootTimeout))) return *stored;
    WriteVariableByIndex(var::kBootTimeout, AsBytes(kDefaultTimeout));
    return kDefaultTimeout;
}

// Settles between a stored flow and what has been asked for since power-on. False when that calls off a one-shot boot.
bool ReconcileBootFlow() {
    if (Post().bootFlow == BootFlowCode::Normal && !Post().enterSetupRequested) return true;
    const BootFlowCode stored = StoredBootFlow();
    if (stored == BootFlowCode::OneShot && (!IsOneShot() || Post().enterSetupRequested)) return false;
    if (stored == BootFlowCode::Normal) {
        StoreBootFlow(Post().bootFlow);
    } else {
        Post().bootFlow = BootFlowCode::Normal;
    }
    return true;
}

void WaitForHotKey(uint16_t seconds) {
    const Event deadline = Event::Timer().ValueOr({});
    if (seconds != kWaitForKey)
        deadline.StartOnce(seconds >= kLongTimeout ? kLongestTimeout : Event::Duration(seconds * 1s));
    const Event pace = Event::Timer().ValueOr({});
    pace.StartPeriodic(kWaitPollPeriod);
    const EFI_EVENT tick = pace.Get();

    SignalProtocolNotify(kWaitStartSignal);
    while (seconds != 0 && deadline && !deadline.Check() && !Post().enterSetupRequested &&
           Post().bootFlow == BootFlowCode::Normal) {
        PollKeys();
        HookPostWaitLoop();
        size_t index = 0;
        BootServices().WaitForEvent(1, &tick, &index);
    }
    SignalProtocolNotify(kWaitEndSignal);
}

// Leaves the decision in Post(). False when a one-shot boot has been called off.
bool DecideBootFlow() {
    uint16_t timeout = ReadTimeout();
    PollKeys();
    if (!ReconcileBootFlow()) return false;
    ConsultBoardStatus();

    const FlowStart start = ApplyBootFlow();
    Post().stayInSetup = start == FlowStart::StayInSetup;
    if (Post().stayInSetup && timeout != 0) timeout = kWaitForKey;
    if (start == FlowStart::SkipWait) timeout = 0;
    if (!IsOneShot()) {
        Post().bootFlow = BootFlowCode::Normal;
    } else if (Post().accessLevel == PasswordAccessLevel::None && PasswordsInstalled().user) {
        return false;
    }

    WaitForHotKey(timeout);
    if (!Post().stayInSetup && Post().bootFlow != BootFlowCode::Normal) {
        StoreBootFlow(Post().bootFlow);
        ApplyBootFlow();
    }
    return true;
}

// Gives setup's status, or nothing when it did not run.
std::optional<EFI_STATUS> RunSetupIfRequested() {
    PostStatus& post = Post();
    if (post.accessLevel == PasswordAccessLevel::User) post.enterSetupRequested = false;
    if (!post.enterSetupRequested) return std::nullopt;

    const ScopedValue services(post.postServicesEnabled, false);
    const ScopedValue inSetup(post.inSetup, true);
    if (post.state != PostState::BootMenu) post.state = PostState::InSetup;
    if (EFI_SIMPLE_TEXT_INPUT_PROTOCOL* in = SystemTable().ConIn) in->Reset(in, false);
    const EFI_STATUS status = EnterGraphicalSetup();
    SignalProtocolNotify(kSetupExitSignal);
    return status;
}

// The flow forbids booting, and setup cannot be shown: there is no display or pointer, or only the user's password
// was given. Asking for setup again would only spin, so the user is told once, and the system stops.
[[noreturn]] void StopWithoutSetup() {
    SwitchScreenMode(ScreenMode::Text);
    if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut) {
        out->SetAttribute(out, EFI_LIGHTGRAY);
        out->ClearScreen(out);
        out->OutputString(out, OwnString(str::kSetupUnavailable).c_str());
    }
    HaltUntilReset();
}

EFI_STATUS RunSetupAndBoot() {
    EFI_STATUS status = EFI_NOT_STARTED;
    for (;;) {
        const bool setupAsked = Post().enterSetupRequested;
        const std::optional<EFI_STATUS> setup = RunSetupIfRequested();
        status = setup.value_or(status);
        if (Post().stayInSetup) {
            // Setup fails only before it has shown anything.
            if (setupAsked && (!setup || EFI_ERROR(*setup))) StopWithoutSetup();
            Post().enterSetupRequested = true;
            continue;
        }
        if (ReadVariableByIndex(var::kEngineSettings).size() < sizeof(EngineSettings)) {
            status = ReleaseEngineResources(EnsureEngineSettingsVariable());
        }
        Post().state = PostState::Booting;
        HookProceedToBoot();
        if (const std::optional<EFI_STATUS> oneShotStatus = RunBootSequence(status)) return *oneShotStatus;
    }
}

}  // namespace

EFI_STATUS BootFlowHandshake() {
    const ScopedValue depth(Post().handshakeDepth, Post().handshakeDepth + 1);
    if (Post().handshakeDepth > 1) {
        Post().enterSetupRequested = true;
        return RunSetupIfRequested().value_or(EFI_UNSUPPORTED);
    }

    Prepare();
    const TplGuard level(TPL_APPLICATION);
    DiscoverBootOptions();
    LoadLanguageList();
    SetTitleAndVersionStrings();
    Post().state = PostState::OptionsKnown;

    const EFI_STATUS status = DecideBootFlow() ? RunSetupAndBoot() : EFI_UNSUPPORTED;
    ClearBootFlow();
    return status;
}

}  // namespace foyer
