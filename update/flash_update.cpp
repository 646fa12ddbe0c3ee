#include "update/flash_update.h"

#include <algorithm>
#include <vector>

#include "base/byte_reader.h"
#include "base/event.h"
#include "base/firmware.h"
#include "base/hardware.h"
#include "base/protocol.h"
#include "base/text.h"
#include "base/variable.h"
#include "engine/platform.h"
#include "uefi/console.h"
#include "uefi/console_control.h"
#include "uefi/runtime_services.h"
#include "update/driver_signature.h"
#include "update/volume_walker.h"

namespace foyer {
namespace {

constexpr auto kResetDelay = std::chrono::seconds(5);
constexpr auto kLastProgressShown = std::chrono::milliseconds(500);
constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kResetFailedCode = 0x55;
// The driver's texts come from outside: longer ones are cut.
constexpr size_t kLongestInfoText = 80;

struct ReplacedInstance {
    EFI_HANDLE handle;
    FirmwareUpdateProtocol* interface;
};

struct UpdateState {
    std::vector<ReplacedInstance> replaced;  // the running firmware's instances, while an image's driver stands in
    FlashProgress progress;
    uint32_t* counter = nullptr;
    uint32_t initialCount = 0;
};

UpdateState& State() {
    static UpdateState state;
    return state;
}

std::string InfoText(const char* text) {
    if (!text) return {};
    return std::string(text, strnlen(text, kLongestInfoText));
}

void EFIAPI IgnoreValidationProgress() {}

void EFIAPI FlashProgressCallback() {
    UpdateState& state = State();
    if (!state.counter || !state.progress) return;
    const uint32_t done = state.initialCount - *state.counter;
    if (done > state.initialCount) return;  // the counter rose above its start
    state.progress(done, state.initialCount);
}

EFI_CONSOLE_CONTROL_PROTOCOL* ConsoleControl() {
    return LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>();
}

void LockInput(bool lock) {
    static bool locked = false;
    auto* control = ConsoleControl();
    if (!control || locked == lock) return;
    // The console unlocks when it is given the password again.
    const std::u16string password(InputUnlockString());
    if (!EFI_ERROR(control->LockStdIn(control, password.c_str()))) locked = lock;
}

void ResetConsoleInput(bool extended) {
    if (EFI_SIMPLE_TEXT_INPUT_PROTOCOL* in = SystemTable().ConIn) in->Reset(in, extended);
}

// The running firmware's instances go, so that the image's driver installs the only one.
void UninstallRunningInstances() {
    FirmwareUpdateProtocol* running = LocateUpdateProtocol();
    if (!running) return;
    for (EFI_HANDLE handle : LocateHandles(FirmwareUpdateProtocol::kGuid)) {
        if (HandleProtocol<FirmwareUpdateProtocol>(handle) != running) continue;
        if (!EFI_ERROR(UninstallInterface(handle, FirmwareUpdateProtocol::kGuid, running)))
            State().replaced.push_back({handle, running});
    }
}

}  // namespace

std::u16string_view InputUnlockString() {
    return u"" FOYER_INPUT_UNLOCK;
}

namespace {

struct HeaderCheck {
    bool present = false;   // the image begins with the header's GUID
    bool holds = false;     // and its sizes are those of the file
    bool overruns = false;  // or it claims more than the file holds
    uint16_t flashOffset = 0;
};

HeaderCheck CheckHeader(Bytes image) {
    ByteReader in(image);
    const auto header = in.Read<UpdateImageHeader>();
    HeaderCheck check{.present = in.Ok() && header.guid == UpdateImageHeader::kGuid, .flashOffset = header.flashOffset};
    check.holds = check.present && image.size() <= UINT32_MAX && header.imageSize == image.size() &&
                  header.flashOffset <= image.size();
    check.overruns = check.present && header.imageSize > image.size();
    return check;
}

}  // namespace

Bytes UpdateSearchArea(Bytes image) {
    const HeaderCheck header = CheckHeader(image);
    return header.holds ? image.subspan(header.flashOffset) : image;
}

FirmwareUpdateProtocol* LocateUpdateProtocol() {
    return LocateProtocol<FirmwareUpdateProtocol>();
}

EFI_STATUS LoadUpdateDriverFromImage(Bytes image) {
    VolumeWalker walker;
    const auto section = walker.FindFfsSection(UpdateSearchArea(image), &kUpdateDriverFileGuid, EFI_SECTION_PE32);
    RETURN_IF_ERROR(section.Status());
    const Bytes driver = SectionData(*section);
    if (!HasTrustedSignature(driver, UpdateSigningCertificate())) return EFI_SECURITY_VIOLATION;

    UninstallRunningInstances();
    EFI_HANDLE loaded = nullptr;
    EFI_STATUS status = BootServices().LoadImage(false, ImageHandle(), nullptr, const_cast<uint8_t*>(driver.data()),
                                                 driver.size(), &loaded);
    if (!EFI_ERROR(status)) status = BootServices().StartImage(loaded, nullptr, nullptr);
    if (EFI_ERROR(status)) RestoreRunningUpdateProtocol();
    return status;
}

void RestoreRunningUpdateProtocol() {
    UpdateState& state = State();
    if (state.replaced.empty()) return;
    // Whatever the image's driver installed goes first.
    for (EFI_HANDLE handle : LocateHandles(FirmwareUpdateProtocol::kGuid)) {
        UninstallInterface(handle, FirmwareUpdateProtocol::kGuid, HandleProtocol<FirmwareUpdateProtocol>(handle));
    }
    for (ReplacedInstance& instance : state.replaced) {
        // A handle goes with its last protocol, so the instance may need a new one.
        if (EFI_ERROR(InstallInterface(instance.handle, FirmwareUpdateProtocol::kGuid, instance.interface))) {
            EFI_HANDLE handle = nullptr;
            InstallInterface(handle, FirmwareUpdateProtocol::kGuid, instance.interface);
        }
    }
    state.replaced.clear();
}

EFI_STATUS ValidateUpdateImage(Bytes image, FirmwareUpdateProtocol& update) {
    // The driver is given no size and goes by the header's: one that claims more than the file holds would have it
    // read past the file's end. A file that runs on past its image is the driver's to judge.
    if (CheckHeader(image).overruns || !update.info || !update.info->mode) return EFI_UNSUPPORTED;
    *update.info->mode = kUpdateMode;
    return UpdateCallSucceeded(update.Validate(image.data(), IgnoreValidationProgress, kUpdateCallArgument))
               ? EFI_SUCCESS
               : EFI_UNSUPPORTED;
}

ImageInfo ReadImageInfo(const FirmwareUpdateProtocol& update) {
    const UpdateInfoBlock* info = update.info;
    if (!info) return {};
    return {InfoText(info->model), InfoText(info->versionMajor), InfoText(info->versionMinor), InfoText(info->date)};
}

EFI_STATUS FlashUpdateImage(Bytes image, const FlashProgress& progress, std::u16string& message) {
    FirmwareUpdateProtocol* update = LocateUpdateProtocol();
    if (!update || !update->info || !update->info->mode || !update->info->progressCounter) {
        message = u"Updating failed!";
        return EFI_NOT_FOUND;
    }
    LockInput(true);
    ResetConsoleInput(false);

    UpdateState& state = State();
    state.counter = update->info->progressCounter;
    state.initialCount = *state.counter;
    state.progress = progress;
    *update->info->mode = kUpdateMode;
    const EFI_STATUS result = update->Flash(image.data(), FlashProgressCallback, kUpdateCallArgument);
    state.counter = nullptr;
    state.progress = nullptr;

    if (!UpdateCallSucceeded(result)) {
        message = Widen(InfoText(update->info->error));
        LockInput(false);
        return EFI_UNSUPPORTED;
    }
    Stall(kLastProgressShown);
    return EFI_SUCCESS;
}

namespace {

// The reset timer's notify: the success box need not be confirmed.
void ResetAfterFlash() {
    RuntimeServices().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

}  // namespace

void RunResetSequence(const std::function<void()>& showSuccess) {
    static auto reset = Event::Timer(ResetAfterFlash);
    if (reset) reset->StartOnce(kResetDelay);
    LockInput(true);
    ResetConsoleInput(true);
    showSuccess();
    RuntimeServices().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
    for (;;) WritePort(kPostCodePort, kResetFailedCode);
}

std::optional<Bytes> FindUpdateCapsuleInMemory() {
    const auto outer = ReadVariableAs<EFI_GUID>(kUpdateCapsuleGuidName, kUpdateCapsuleGuidVendor);
    const EFI_GUID outerGuid = outer ? *outer : kDefaultUpdateCapsuleGuid;
    const auto* list = static_cast<const EFI_HOB_GENERIC_HEADER*>(FindConfigurationTable(HOB_LIST_GUID));
    if (!list) return std::nullopt;

    for (const auto* hob = FindNextCapsuleHob(*list); hob; hob = FindNextCapsuleHob(*hob)) {
        if (hob->HobLength < sizeof(EFI_HOB_UEFI_CAPSULE)) continue;
        const auto& capsule = *reinterpret_cast<const EFI_HOB_UEFI_CAPSULE*>(hob);
        Bytes region(reinterpret_cast<const uint8_t*>(capsule.BaseAddress), capsule.Length);
        ByteReader in(region);
        const auto header = in.Read<EFI_CAPSULE_HEADER>();
        if (in.Ok() && header.CapsuleGuid == outerGuid) {
            if (header.HeaderSize < sizeof header || header.HeaderSize > region.size()) continue;
            region = region.subspan(header.HeaderSize);
        }
        ByteReader image(region);
        const auto imageHeader = image.Read<UpdateImageHeader>();
        // A platform may hand over whole pages: the image is as long as its header says.
        if (image.Ok() && imageHeader.guid == UpdateImageHeader::kGuid && imageHeader.imageSize <= region.size())
            return region.first(imageHeader.imageSize);
    }
    return std::nullopt;
}

}  // namespace foyer
