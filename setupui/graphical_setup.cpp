// One run of the graphical setup, from choosing the video mode to the reset that a save asks for.
#include "base/hardware.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "base/variable.h"
#include "boot/options/boot_popup.h"
#include "boot/ports.h"
#include "boot/post/post_manager.h"
#include "boot/post/version_strings.h"
#include "engine/forms/tables.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/platform.h"
#include "engine/post_state.h"
#include "engine/variables/save.h"
#include "foyer/engine_variables.h"
#include "foyer/pointer_driver.h"
#include "foyer/setup_events.h"
#include "gui/application.h"
#include "gui/gui_state.h"
#include "gui/widgets/design_scale.h"
#include "setupui/dialogs/list_popup.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/dialogs/progress_box.h"
#include "setupui/launch.h"
#include "setupui/model/page_display.h"
#include "setupui/ports.h"
#include "setupui/run_state.h"
#include "setupui/setup_entry.h"
#include "uefi/graphics_output.h"
#include "uefi/hob.h"
#include "uefi/status_code.h"

namespace foyer {
namespace {

// The chipset's reset control register.
constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kFullResetSelected = 0x08;
constexpr uint8_t kFullReset = 0x0E;

bool setupEntrySignalled = false;

void SelectDesignVideoMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& display) {
    for (uint32_t mode = 0; mode < display.Mode->MaxMode; ++mode) {
        size_t size = 0;
        EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* answer = nullptr;
        if (EFI_ERROR(display.QueryMode(&display, mode, &size, &answer))) return;
        const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> information(answer);
        if (information->HorizontalResolution != kDesignWidth) continue;
        display.SetMode(&display, mode);
        return;
    }
}

EFI_STATUS EFIAPI IgnoreProgressBarStart(size_t, size_t, size_t, size_t, size_t) {
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI IgnoreProgressBarStep() {
    return EFI_SUCCESS;
}

// While one lives, whoever asks the post manager for a box gets a graphical one.
struct GraphicalPostServices {
    PostManagerProtocol& table = PostManager();
    ScopedValue<PostMessageBoxService> messageBox{table.PostMessageBox, MessageBoxStrings};
    ScopedValue<StartProgressBarService> startBar{table.StartProgressBar, IgnoreProgressBarStart};
    ScopedValue<StepProgressBarService> stepBar{table.StepProgressBar, IgnoreProgressBarStep};
    ScopedValue<PostMenuService> menu{table.PostMenu, PostMenuChoice};
    ScopedValue<PostProgressBoxService> progressBox{table.PostProgressBox, ProgressBoxService};
};

void ShowBootDevicePopup() {
    Post().enterSetupRequested = false;
    BuildBootPopupList();
    ShowEmptyPage();
    ChooseBootDevice(PostManager());
    LendScreen([] { HookBootPopupSelection(); });
    Post().enterSetupRequested = true;
}

EFI_STATUS StartGraphicalSetup() {
    const GraphicalPostServices services;
    if (Post().state == PostState::BootMenu) ShowBootDevicePopup();
    Post().state = PostState::GraphicalSetup;

    // Without its pages the main loop could never be left.
    const bool updateOnly = BootModeAsksForUpdate();
    if (!updateOnly) RETURN_IF_ERROR(EnterMainSetupPage());
    if (updateOnly || ReadVariableAs<uint8_t>(kEnterUpdateName, kEnterUpdateGuid).ValueOr(0) == 1)
        OpenFlashUpdatePage();

    CGuiState::GetInstance().RunMainLoop();
    return EFI_SUCCESS;
}

void ResetAfterSetup() {
    HookBeforeSetupReset();
    if ((ReadPort<uint8_t>(kResetControlPort) & kFullResetSelected) != 0) {
        WritePort(kResetControlPort, kFullReset);
    } else {
        RuntimeServices().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
    }
}

void TeardownGraphicalSetup(CApplication& application) {
    CGuiState::GetInstance().ClearFocusGroups();
    RunSetupEndActions();
    application.Stop();
    if (Tables().built) ReleaseEngineResources();
}

EFI_STATUS RunGraphicalSetup() {
    auto* display = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
    auto* pointer = LocateProtocol<PointerDriverProtocol>();
    if (!display || !pointer) return EFI_NOT_FOUND;

    // The password is asked for on the text screen, before the toolkit takes the display.
    SignalSetupEntry();
    // The user's password starts the system but never opens setup, whichever prompt it was given at.
    if (Post().accessLevel == PasswordAccessLevel::User) return EFI_ACCESS_DENIED;
    SelectDesignVideoMode(*display);
    CApplication& application = CApplication::GetInstance();
    RETURN_IF_ERROR(application.Start(*display, pointer));

    const EFI_STATUS status = StartGraphicalSetup();
    TeardownGraphicalSetup(application);
    if (ResetPending()) ResetAfterSetup();
    return status;
}

}  // namespace

void SignalSetupEntry() {
    if (std::exchange(setupEntrySignalled, true)) return;
    SignalProtocolNotify(kSetupEntryGuid);
    HookEnterSetup();
    SignalProtocolNotify(kSetupEntryGuid);
    EngineReportStatusCode(EFI_PROGRESS_CODE, EFI_SOFTWARE_DXE_BS_DRIVER | EFI_SW_PC_USER_SETUP);
}

EFI_STATUS EnterGraphicalSetup() {
    const ScopedValue inSetup(Post().inSetup, true);
    SetVersionStrings();
    return RunGraphicalSetup();
}

}  // namespace foyer
