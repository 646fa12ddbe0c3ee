#include "boot/post/power_on_screen.h"

#include <algorithm>

#include "base/event.h"
#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "boot/options/key_options.h"
#include "boot/post/boot_graphics_table.h"
#include "boot/post/hot_keys.h"
#include "boot/post/post_graphics.h"
#include "boot/post/progress_bar.h"
#include "engine/console/post_window.h"
#include "engine/hooks.h"
#include "engine/languages.h"
#include "engine/post_state.h"
#include "foyer/logo.h"
#include "uefi/console.h"
#include "uefi/console_control.h"
#include "uefi/graphics_output.h"

namespace foyer {
namespace {

constexpr Resolution kTextCell = {8, 19};

constexpr EFI_GUID kConsoleProtocols[] = {
    EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid,
    EFI_CONSOLE_CONTROL_PROTOCOL::kGuid,
    EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid,
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid,
};

struct PowerOnScreen {
    std::vector<Event> notifications;
    EFI_CONSOLE_CONTROL_PROTOCOL* consoleControl = nullptr;  // as found when the screen came up
    bool shown = false;
};

PowerOnScreen screen;

std::optional<TextGrid> CurrentTextMode() {
    return QueryTextMode(SystemTable().ConOut->Mode->Mode);
}

// A console that is smaller than ours decides the size. A larger one can be switched, unless a logo is to be shown.
void AgreeOnConsoleSize(bool maySwitch) {
    const std::optional<TextGrid> mode = CurrentTextMode();
    const TextGrid ours = ConsoleSize();
    if (!mode) {
        SetConsoleSize(kFallbackGrid);
    } else if (mode->columns < ours.columns || mode->rows < ours.rows) {
        SetConsoleSize({std::min(mode->columns, ours.columns), std::min(mode->rows, ours.rows)});
        ReflowShadowScreenWidth(ConsoleSize().columns);
    } else if (maySwitch && mode->columns > ours.columns && mode->rows > ours.rows) {
        SelectTextMode();
    }
}

void InitPostScreen() {
    screen.consoleControl = LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>();
    LoadLanguageList();
    Post().logoDisplayed = LocateConsoleGraphicsOutput() && QuietBootSetting() != QuietBoot::TextScreen;
    if (SystemTable().ConOut) AgreeOnConsoleSize(!Post().logoDisplayed);
    RunPostPasswordHooks();

    if (Post().logoDisplayed) {
        Post().state = PostState::LogoScreen;
        SwitchScreenMode(ScreenMode::Graphics);
        HookPostLogo();
        ShowProgressBar();
    } else if (SystemTable().ConOut) {
        DismissLogo();
        ShowTextPostScreen();
    }
    if (SystemTable().ConOut) HookPostScreenReady();
    LoadHotKeyOptions();
    AdvertiseHotKeyOptions();
    StartPostKeyPollTimer();
}

// The console-in handle is left as the platform set it: the key-code protocol of the hot keys is on that handle.
void ConsoleNotify() {
    const bool hasDisplay = LocateConsoleGraphicsOutput() != nullptr;
    if (screen.shown || Post().state >= PostState::InSetup) return;
    if (hasDisplay && SystemTable().ConIn && std::ranges::all_of(kConsoleProtocols, IsProtocolInstalled)) {
        // Marked first, as the bring-up may install what notifies again. The hand-shake's own bring-up does not count.
        screen.shown = true;
        InitPostScreen();
    }
}

// The console's grid lies in the middle of the screen. Returns the rows that the picture covers.
size_t DrawTextScreenPicture() {
    const std::optional<Resolution> resolution = GetGopResolution();
    const Result<Buffer> picture = ReadFvRawSection(kTextScreenPictureFile);
    if (!resolution || !picture) return 0;
    const auto left = static_cast<ptrdiff_t>(resolution->width - ConsoleSize().columns * kTextCell.width) / 2;
    const auto top = static_cast<ptrdiff_t>(resolution->height - ConsoleSize().rows * kTextCell.height) / 2;
    const Result<PostImage> drawn = DrawPostImage(*picture, {Placement::TopLeft, left, top}, ImageFit::AsIs);
    if (!drawn) return 0;
    return AlignUp(drawn->size.height, kTextCell.height) / kTextCell.height;
}

void HandleOsIndications() {
    constexpr char16_t kSupportedName[] = u"OsIndicationsSupported";
    constexpr char16_t kRequestedName[] = u"OsIndications";
    // The platform may own this variable and refuse the write; a request is honoured all the same.
    const uint64_t supported = ReadVariableAs<uint64_t>(kSupportedName, EFI_GLOBAL_VARIABLE_GUID).ValueOr(0);
    WriteVariable(kSupportedName, EFI_GLOBAL_VARIABLE_GUID, kVolatileRuntime,
                  AsBytes(supported | EFI_OS_INDICATIONS_BOOT_TO_FW_UI));

    uint32_t attributes = 0;
    Result<Buffer> requested = ReadVariable(kRequestedName, EFI_GLOBAL_VARIABLE_GUID, &attributes);
    if (!requested || requested->empty()) {
        WriteVariable(kRequestedName, EFI_GLOBAL_VARIABLE_GUID, kStoredRuntime, AsBytes(uint64_t{0}));
    } else if (uint8_t& lowByte = (*requested)[0]; lowByte & EFI_OS_INDICATIONS_BOOT_TO_FW_UI) {
        StoreBootFlow(BootFlowCode::FirmwareUi);
        lowByte &= ~EFI_OS_INDICATIONS_BOOT_TO_FW_UI;
        WriteVariable(kRequestedName, EFI_GLOBAL_VARIABLE_GUID, attributes, *requested);
    }
}

}  // namespace

EFI_STATUS RegisterConsoleNotifies() {
    std::vector<Event> notifications;
    for (const EFI_GUID& protocol : kConsoleProtocols) {
        // One that cannot be had is done without: any of the others brings the screen up as well.
        if (Result<Event> notification = Event::OnProtocol(protocol, ConsoleNotify)) {
            notifications.push_back(std::move(*notification));
        }
    }
    // The display that every service draws on is kept up to date by this one, which the driver cannot do without.
    Result<Event> display =
        Event::OnProtocol(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, [] { LocateConsoleGraphicsOutput(); });
    RETURN_IF_ERROR(display.Status());
    notifications.push_back(std::move(*display));
    screen.notifications = std::move(notifications);
    for (const Event& notification : screen.notifications) notification.Signal();  // they may all be there already
    return EFI_SUCCESS;
}

void EnsurePostScreen() {
    if (!screen.consoleControl) InitPostScreen();
}

void ShowTextPostScreen() {
    if (!SystemTable().ConOut) return;
    // Known boot options stay known, or the menu service would refuse every driver that leaves the logo after them.
    if (Post().state <= PostState::GraphicalSetup && Post().state != PostState::OptionsKnown) {
        Post().state = PostState::TextScreen;
    }
    SwitchScreenMode(ScreenMode::Text);
    AgreeOnConsoleSize(true);
    ClearConsole(kNormalText);
    MarkLogoNotDisplayed();
    if (!OnTextPostScreen()) return;
    SetPostMessageWindow(DrawTextScreenPicture());
    HookTextPostScreenReady();
}

bool OnTextPostScreen() {
    return Post().state == PostState::TextScreen || (Post().state == PostState::OptionsKnown && !Post().logoDisplayed);
}

void DismissLogo() {
    Post().logoDisplayed = false;
    ClearGopScreen();
    MarkLogoNotDisplayed();
}

QuietBoot QuietBootSetting() {
    const auto settings = LoadAt<EngineSettings>(ReadVariable(kEngineSettingsName, kEngineSettingsGuid).ValueOr({}));
    return settings ? settings->quietBoot : QuietBoot::TextScreen;
}

bool SwitchScreenMode(ScreenMode mode) {
    EFI_CONSOLE_CONTROL_PROTOCOL* control = screen.consoleControl;
    if (!control) return false;
    const auto wanted = mode == ScreenMode::Text ? EfiConsoleControlScreenText : EfiConsoleControlScreenGraphics;
    auto before = wanted;
    control->GetMode(control, &before, nullptr, nullptr);
    control->SetMode(control, wanted);
    return before != wanted;
}

void InitPostWindowState() {
    ResetPostMessageWindow();
    HandleOsIndications();
}

}  // namespace foyer
