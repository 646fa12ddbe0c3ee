#include "boot/options/launch.h"

#include "base/event.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "base/variable.h"
#include "boot/legacy/priorities.h"
#include "boot/options/image_loader.h"
#include "boot/post/boot_graphics_table.h"
#include "boot/post/failure_boxes.h"
#include "boot/post/post_graphics.h"
#include "boot/post/power_on_screen.h"
#include "boot/security/drive_security.h"
#include "engine/console/shadow_screen.h"
#include "engine/hooks.h"
#include "engine/options/legacy_bios.h"
#include "engine/platform.h"
#include "engine/post_state.h"
#include "foyer/boot_protocols.h"
#include "uefi/console.h"
#include "uefi/file_system.h"
#include "uefi/firmware_volume.h"
#include "uefi/loaded_image.h"
#include "uefi/status_code.h"

namespace foyer {
namespace {

constexpr EFI_STATUS_CODE_VALUE kReadyToBootCode = 0x03051001;
constexpr EFI_STATUS_CODE_VALUE kLoadErrorCode = 0x03051002;
constexpr EFI_STATUS_CODE_VALUE kStartErrorCode = 0x03051003;

constexpr EFI_GUID kShellProtocol = "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid;
constexpr EFI_GUID kOldShellProtocol = "47C7B223-C42A-11D2-8E57-00A0C969723B"_guid;
constexpr size_t kShellTextMode = 3;

// A search over all media expects to fail on most of them.
enum class Failures { Reported, Expected };

// A shell expects a text console, not our logo.
class ShellWatch {
public:
    void WatchForShellStart() {
        const auto onShell = [this] { ShellStartNotify(); };
        shell_ = Event::OnProtocol(kShellProtocol, onShell).ValueOr({});
        oldShell_ = Event::OnProtocol(kOldShellProtocol, onShell).ValueOr({});
    }

    void Stop() {
        shell_.Close();
        oldShell_.Close();
    }

private:
    void ShellStartNotify() {
        MarkLogoNotDisplayed();
        ClearGopScreen();
        if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut) {
            out->ClearScreen(out);
            out->EnableCursor(out, true);
            out->SetMode(out, kShellTextMode);
        }
        Stop();
    }

    Event shell_, oldShell_;
};

ShellWatch shellWatch;

void ReportFailure(Failures failures, EFI_STATUS_CODE_VALUE code) {
    if (failures == Failures::Reported) EngineReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, code);
}

void PrepareForLegacyBoot() {
    HookBeforeLegacyBoot();
    RemoveBootGraphicsTable();
}

void PrepareForImage() {
    HookBeforeEfiBoot();
    RestoreLogoVideoMode();
    SignalProtocolNotify(kBeforeStartSignal);
    shellWatch.WatchForShellStart();
}

EFI_STATUS LaunchLegacy(const DevicePath& path) {
    if (SwitchScreenMode(ScreenMode::Text)) MarkLogoNotDisplayed();
    PrepareForLegacyBoot();
    EFI_LEGACY_BIOS_PROTOCOL* bios = LocateLegacyBios();
    const EFI_STATUS status = bios ? bios->LegacyBoot(bios, path.Get(), 0, nullptr) : EFI_NOT_FOUND;
    ShowLegacyBootFailure(status);
    HookAfterLegacyBoot();
    SignalProtocolNotify(kAfterStartSignal);
    return status;
}

EFI_STATUS StartLoadedImage(EFI_HANDLE image, MutableBytes optionalData) {
    if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut) out->EnableCursor(out, false);
    if (auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)) {
        loaded->LoadOptions = optionalData.data();
        loaded->LoadOptionsSize = static_cast<uint32_t>(optionalData.size());
    }
    PrepareForImage();
    const EFI_STATUS status = BootServices().StartImage(image, nullptr, nullptr);
    shellWatch.Stop();
    HookAfterEfiBoot();
    SignalProtocolNotify(kAfterStartSignal);
    return status;
}

EFI_STATUS LaunchImage(const DevicePath& path, MutableBytes optionalData, Failures failures) {
    const TplGuard level(TPL_APPLICATION);
    const Result<EFI_HANDLE> image = LoadBootImage(path);
    if (!image) {
        ReportFailure(failures, kLoadErrorCode);
        return image.Status();
    }
    const EFI_STATUS status = StartLoadedImage(*image, optionalData);
    ClearGopScreen();
    MarkLogoNotDisplayed();
    if (EFI_ERROR(status)) {
        ReportFailure(failures, kStartErrorCode);
        ClearConsole(kBrightText);
    }
    // After a start that returned, successful or not, the console holds what the image left there.
    InvalidateShownScreen();
    MarkScreenDirty();
    return status;
}

EFI_STATUS LaunchOneShot(const DevicePath& path) {
    IsBbsPath(path) ? PrepareForLegacyBoot() : PrepareForImage();
    const auto* oneShot = LocateProtocol<OneShotBootProtocol>();
    const EFI_STATUS status = oneShot ? oneShot->Boot() : EFI_UNSUPPORTED;
    SignalProtocolNotify(kAfterStartSignal);
    return status;
}

EFI_STATUS LaunchBootOption(const DevicePath& path, MutableBytes optionalData, Failures failures) {
    const PostState callerState = std::exchange(Post().state, PostState::Booting);
    ScopeExit restoreState([callerState] { Post().state = callerState; });
    RETURN_IF_ERROR(SignalEventGroup(EFI_EVENT_GROUP_READY_TO_BOOT));
    EngineReportStatusCode(EFI_PROGRESS_CODE, kReadyToBootCode);
    FreezeDriveSecurity();

    if (Post().bootFlow == BootFlowCode::OneShot) {
        restoreState.Dismiss();
        return LaunchOneShot(path);
    }
    SetConsoleSize(kLargestGrid);
    return IsBbsPath(path) ? LaunchLegacy(path) : LaunchImage(path, optionalData, failures);
}

// Works on a copy: what is started may enter setup, which may delete the record.
EFI_STATUS LaunchAsBootCurrent(BootOptionRecord option) {
    constexpr char16_t kBootCurrent[] = u"BootCurrent";
    WriteVariable(kBootCurrent, EFI_GLOBAL_VARIABLE_GUID, kVolatileRuntime, AsBytes(option.number));
    const EFI_STATUS status = LaunchBootOption(option.devicePath, option.optionalData, Failures::Reported);
    DeleteVariable(kBootCurrent, EFI_GLOBAL_VARIABLE_GUID);
    return status;
}

// Tries the path's tail on each handle that has the protocol.
EFI_STATUS LaunchFromAny(const EFI_GUID& protocol, const DevicePath& tail) {
    EFI_STATUS status = EFI_UNSUPPORTED;
    for (const EFI_HANDLE handle : LocateHandles(protocol)) {
        DevicePath path = DevicePath::Of(handle);
        if (path.IsEmpty()) continue;
        status = LaunchBootOption(path.Append(tail), {}, Failures::Expected);
        if (!EFI_ERROR(status)) break;
    }
    return status;
}

}  // namespace

EFI_STATUS BootOptionByNumber(uint16_t number, std::span<const uint16_t> remainingOrder) {
    const BootOptionRecord* option = FindBootOptionRecord(number);
    if (!option) return EFI_NOT_FOUND;
    if (Post().bootFlow != BootFlowCode::OneShot) {
        PrepareBbsPriorities(remainingOrder.empty() ? std::span<const uint16_t>(&number, 1) : remainingOrder);
    }
    return LaunchAsBootCurrent(*option);
}

EFI_STATUS BootEntryByIndex(size_t index, EntryOrder order) {
    HookBootSelectedOption();
    if (BootOptions().records.empty()) return EFI_NOT_FOUND;
    const std::optional<BootEntry> entry = FindBootEntry(index, order);
    if (!entry) return EFI_OUT_OF_RESOURCES;
    const BootOptionRecord& option = *entry->option;
    if (option.IsBbs() && EFI_ERROR(BootBbsDeviceFirst(option.bbsDevices[entry->device]))) return EFI_UNSUPPORTED;

    EFI_HANDLE marker = nullptr;
    InstallInterface(marker, kLaunchMarkerProtocol, nullptr);
    const EFI_STATUS status = LaunchAsBootCurrent(option);
    UninstallInterface(marker, kLaunchMarkerProtocol, nullptr);
    return status;
}

EFI_STATUS BootFirmwareVolumeFile(const EFI_GUID& file) {
    return LaunchFromAny(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid, DevicePath().AppendFirmwareFile(file));
}

EFI_STATUS BootFilePathOnAnyMedia(std::u16string_view filePath) {
    return LaunchFromAny(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, DevicePath().AppendFile(filePath));
}

}  // namespace foyer
