#include "boot/flow/boot_flow.h"

#include <algorithm>

#include "base/variable.h"
#include "boot/options/launch.h"
#include "boot/post/hot_keys.h"
#include "boot/post/post_graphics.h"
#include "boot/post/power_on_screen.h"
#include "boot/post/text_boxes.h"
#include "boot/security/passwords.h"
#include "engine/console/shadow_screen.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/platform.h"
#include "engine/post_state.h"
#include "foyer/main_form_set.h"

namespace foyer {
namespace {

constexpr EFI_GUID kShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

// A form, in whichever form set has this class.
struct StartPage {
    uint16_t formSetClass, formSetSubClass, formId;
};

constexpr StartPage kMainPage = {kMainFormSetClass, 0, form::kMain};

enum class WhenAllFail { EnterSetup, TryRemovableMedia, Retry };

struct BootFlow {
    BootFlowCode code;
    std::optional<StartPage> startPage = {};
    FlowStart start = FlowStart::Wait;
    WhenAllFail whenAllFail = WhenAllFail::EnterSetup;
    void (*handler)() = nullptr;
    uint16_t messageToken = 0;    // a box to show while the flow applies
    uint16_t messageSeconds = 0;  // 0: it stays
};

// Whoever knows only the user's password may not choose what boots.
void RequestBootMenu() {
    const InstalledPasswords passwords = PasswordsInstalled();
    if (passwords.user && (!passwords.administrator || Post().accessLevel == PasswordAccessLevel::User)) return;
    Post().state = PostState::BootMenu;
    Post().enterSetupRequested = true;
}

void MarkOneShotBootFlow() {
    Post().bootFlow = BootFlowCode::OneShot;
}

constexpr BootFlow kBootFlowTable[] = {
    {.code = BootFlowCode::Normal},
    {.code = BootFlowCode::FlashUpdate, .startPage = kMainPage},
    {.code = BootFlowCode::FlashUpdateAlternate, .startPage = kMainPage},
    {.code = BootFlowCode::Error, .startPage = StartPage{0xF00C, 0, 1}, .start = FlowStart::StayInSetup},
    {.code = BootFlowCode::Recovery, .startPage = StartPage{0x40, 0, 1}},
    {.code = BootFlowCode::Maintenance, .startPage = StartPage{0x79, 0, 1}},
    {.code = BootFlowCode::FirmwareUi, .startPage = kMainPage},
    {.code = BootFlowCode::OverlayPicture, .handler = ShowOverlayPicture},
    {.code = BootFlowCode::HotKeyOption, .handler = BootHotKeyOption},
    {.code = BootFlowCode::BootMenu, .handler = RequestBootMenu},
    {.code = BootFlowCode::RecognisedKey, .handler = RunRecognisedKey},
    {.code = BootFlowCode::RetryForever, .start = FlowStart::SkipWait, .whenAllFail = WhenAllFail::Retry},
    {.code = BootFlowCode::OneShot,
     .start = FlowStart::SkipWait,
     .whenAllFail = WhenAllFail::TryRemovableMedia,
     .handler = MarkOneShotBootFlow},
};

// An unknown code counts as the normal flow.
const BootFlow& CurrentFlow() {
    BootFlowCode code = ReadVariableAs<BootFlowCode>(u"TPMBootFlow", kTpmBootFlowGuid).ValueOr(BootFlowCode::Normal);
    if (code == BootFlowCode::Normal) code = StoredBootFlow();
    const BootFlow* flow = std::ranges::find(kBootFlowTable, code, &BootFlow::code);
    return flow != std::end(kBootFlowTable) ? *flow : kBootFlowTable[0];
}

void FindBootFlowStartPage(StartPage wanted) {
    for (const PageRecord& page : Tables().pages) {
        const PageIdRecord& formSet = FormSetOf(page);
        if (formSet.formSetClass == wanted.formSetClass && formSet.formSetSubClass == wanted.formSetSubClass &&
            page.formId == wanted.formId) {
            Post().startPageRequest = page.number;
            Post().enterSetupRequested = true;
            return;
        }
    }
}

void ShowMessage(const BootFlow& flow) {
    SwitchScreenMode(ScreenMode::Text);
    ClearTextScreen();
    EFI_EVENT timer = nullptr;  // closes itself
    TextInfoBox(u"", OwnString(flow.messageToken).c_str(), flow.messageSeconds, &timer);
}

}  // namespace

FlowStart ApplyBootFlow() {
    const BootFlow& flow = CurrentFlow();
    // Only the row decides whether the wait is skipped or setup is kept: what a handler returns is a loader's or
    // another driver's status, and a loader failing with EFI_UNSUPPORTED would otherwise shut booting off.
    if (flow.handler) flow.handler();
    if (flow.messageToken != 0) ShowMessage(flow);
    if (flow.startPage) FindBootFlowStartPage(*flow.startPage);
    if (flow.start == FlowStart::SkipWait) Post().enterSetupRequested = false;
    return flow.start;
}

bool BootFlowFallback() {
    const BootFlow& flow = CurrentFlow();
    if (flow.startPage) {
        FindBootFlowStartPage(*flow.startPage);
        return true;
    }
    if (flow.whenAllFail == WhenAllFail::TryRemovableMedia) {
        BootFilePathOnAnyMedia(kRemovableMediaFile);
        SignalProtocolNotify(kShellFallbackSignal);
        BootFirmwareVolumeFile(kShellFile);
    }
    return flow.whenAllFail == WhenAllFail::Retry;
}

}  // namespace foyer
