#include "boot/security/drive_security.h"

#include <algorithm>
#include <vector>

#include "base/device_path.h"
#include "base/event.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "base/secret.h"
#include "base/text.h"
#include "base/variable.h"
#include "boot/post/post_graphics.h"
#include "boot/post/post_manager.h"
#include "boot/security/password_hash.h"
#include "boot/security/passwords.h"
#include "engine/console/text_drawing.h"
#include "engine/console/text_layout.h"
#include "engine/format.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/languages.h"
#include "engine/platform.h"
#include "engine/ports.h"
#include "engine/questions/accessors.h"
#include "engine/textui/decorations.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "foyer/board_item_control.h"
#include "foyer/drive_security.h"
#include "foyer/engine_variables.h"
#include "generated/strings.h"
#include "uefi/console.h"
#include "uefi/device_path.h"
#include "uefi/disk.h"
#include "uefi/status_code.h"

namespace foyer {
namespace {

constexpr size_t kUserTries = 3;
constexpr size_t kAllTries = 5;
constexpr uint32_t kInvalidDrivePasswordCode = 0x00001004;
constexpr size_t kUserPasswordOffset = offsetof(DriveSecurityState, userPassword);

using DrivePassword = std::array<uint8_t, kDrivePasswordLength>;

struct DriveList {
    std::vector<EFI_HANDLE> handles;
    std::vector<AtaSecurityDevice> records;
    uint16_t count = 0;
    size_t current = 0;
    bool frozen = false;
    Event notify;
    void* readyDrives = nullptr;  // the notification's registration
    bool firstNotify = true;
};

DriveList drives;

// Upper case and ASCII, as the drive compares them.
DrivePassword ToDrivePassword(std::u16string_view text) {
    DrivePassword password{};
    SecretText upper(text.begin(), text.begin() + std::min(text.size(), kDrivePasswordLength));
    UpperCaseChars(upper);
    std::ranges::transform(upper, password.begin(), [](char16_t c) { return static_cast<uint8_t>(c); });
    return password;
}

struct WipedPassword {
    DrivePassword bytes;
    ~WipedPassword() { Wipe(bytes); }
};

uint16_t Status(const AtaSecurityDevice& record) {
    uint16_t status = 0;
    record.interface->GetStatus(record.interface, &status);
    return status;
}

std::u16string ModelName(const DriveSecurityProtocol& drive) {
    if (drive.identity == nullptr) return {};
    // Padded with blanks by the standard, and with NULs by some drives: the name ends at the first NUL either way.
    const std::string_view field(drive.identity->model, std::size(drive.identity->model));
    std::u16string model(field.begin(), std::ranges::find(field, '\0'));
    model.erase(model.find_last_not_of(u' ') + 1);
    return model;
}

bool HasPciNode(EFI_HANDLE handle) {
    return DevicePath::Of(handle).Find(HARDWARE_DEVICE_PATH, HW_PCI_DP).has_value();
}

// A serial drive goes by its model; another by the channel that it hangs on, or else by its place in the list.
std::u16string DisplayName(EFI_HANDLE handle, const DriveSecurityProtocol& drive, const std::u16string& model,
                           size_t position) {
    if (drive.bus == DriveBus::Serial) return model;
    if (auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle)) {
        uint32_t channel = 0, device = 0;
        if (!EFI_ERROR(info->WhichIde(info, &channel, &device))) return Format(u"P%d:%s", channel, model);
    }
    return OwnString(str::kDriveNamePrefix) + SignedText(position) + u":" + model;
}

std::optional<AtaSecurityDevice> MakeRecord(EFI_HANDLE handle, size_t position) {
    auto* drive = HandleProtocol<DriveSecurityProtocol>(handle);
    uint16_t status = 0;
    if (drive == nullptr || !HasPciNode(handle)) return std::nullopt;
    // A parallel drive is known by its channel, which only its disk information tells.
    if (drive->bus == DriveBus::Parallel && !HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle)) return std::nullopt;
    if (EFI_ERROR(drive->GetStatus(drive, &status))) return std::nullopt;
    const std::u16string model = ModelName(*drive);
    const std::u16string name = DisplayName(handle, *drive, model, position);
    AtaSecurityDevice record{.interface = drive,
                             .strings = OwnHiiHandle(),
                             .modelToken = NewStringAllLanguages(OwnHiiHandle(), model),
                             .nameToken = NewStringAllLanguages(OwnHiiHandle(), name),
                             .locked = static_cast<uint8_t>((status & kDriveLocked) != 0),
                             .device = handle};
    return record;
}

size_t ListAtaSecurityDevices() {
    std::vector<EFI_HANDLE> handles = LocateHandles(DriveSecurityProtocol::kGuid);
    // A drive that was passed over, say because its path was not there yet when its protocol came, is looked at
    // again on every call until it is listed.
    if (handles == drives.handles && drives.records.size() == handles.size()) return drives.count;
    std::vector<AtaSecurityDevice> records;
    for (EFI_HANDLE handle : handles) {
        const auto known = std::ranges::find(drives.records, handle, &AtaSecurityDevice::device);
        if (known != drives.records.end()) {
            records.push_back(*known);
        } else if (auto record = MakeRecord(handle, records.size())) {
            records.push_back(*record);
        }
    }
    for (AtaSecurityDevice& old : drives.records) Wipe(AsMutableBytes(old.keptPassword));
    drives.records = std::move(records);
    drives.handles = std::move(handles);
    drives.count = static_cast<uint16_t>(drives.records.size());
    for (AtaSecurityDevice& record : drives.records) {
        record.interface->driveCount = &drives.count;
        record.interface->driveRecords = drives.records.data();
    }
    return drives.count;
}

AtaSecurityDevice* DriveRecord(size_t index) {
    return index < drives.records.size() ? &drives.records[index] : nullptr;
}

void WriteDriveCountOnly() {
    const DriveSecurityState state{.driveCount = drives.count};
    WriteVariable(kDriveSecurityName, kDriveSecurityGuid, EFI_VARIABLE_BOOTSERVICE_ACCESS, AsBytes(state));
}

// The drive box: a title, the question above the input row, a hint below it.
struct DrivePrompt {
    PasswordBox box;

    void Ask(uint16_t question, std::optional<uint16_t> hint) const {
        ShowPasswordBoxMessage(box, question, box.row - 1, false);
        ShowPasswordBoxMessage(box, hint.value_or(0), box.row + 1, false);
    }
    void Tell(uint16_t message, bool wait) const { ShowPasswordBoxMessage(box, message, box.row + 1, wait); }
};

// Wide enough for the question and the messages that may follow it, so that none of them is cut.
DrivePrompt OpenDriveBox(uint16_t title, std::initializer_list<uint16_t> texts) {
    size_t width = 0;
    for (const uint16_t text : texts) width = std::max(width, TextColumns(OwnString(text)));
    // A row above the input for the question, and one below it for the hint.
    return {DrawPasswordBox(title, width, 1)};
}

bool TriesExpired(const AtaSecurityDevice& record) {
    if ((Status(record) & kDriveTriesExpired) == 0) return false;
    // A box of its own, since the advice is longer than the questions.
    OpenDriveBox(record.nameToken, {str::kPowerCycleToUnlockDrive}).Tell(str::kPowerCycleToUnlockDrive, true);
    return true;
}

enum class Attempt { Unlocked, Failed, Escaped, Expired };

Attempt TryPassword(AtaSecurityDevice& record, const DrivePrompt& prompt, bool user, bool lastTry) {
    if (TriesExpired(record)) return Attempt::Expired;
    prompt.Ask(user ? str::kEnterDriveUserPassword : str::kEnterDriveMasterPassword,
               user ? std::optional<uint16_t>(str::kPressEscForMasterPassword) : std::nullopt);
    SecretText typed;
    if (ReadPasswordKeys(typed, kDrivePasswordLength, prompt.box.column, prompt.box.row) == EFI_ABORTED)
        return Attempt::Escaped;
    if (!EFI_ERROR(UnlockDrive(AsText(typed), record, user))) return Attempt::Unlocked;
    // Held until Enter: the next question takes its place at once, and it would never be read.
    if (!lastTry) prompt.Tell(str::kInvalidPassword, true);
    return Attempt::Failed;
}

void UnlockDrivePrompt(uint16_t title, AtaSecurityDevice& record) {
    PollPostKeysHook(nullptr, nullptr);
    if (EFI_SIMPLE_TEXT_INPUT_PROTOCOL* in = SystemTable().ConIn) in->Reset(in, false);
    SignalProtocolNotify(kDriveUnlockPromptStartGuid);

    DrivePrompt prompt = OpenDriveBox(title, {str::kPressEscForMasterPassword, str::kDriveLocked});
    // Five tries in all: an Esc costs none, so one at the first question leaves all five to the master password.
    size_t used = 0;
    Attempt attempt = Attempt::Failed;
    while (used < kUserTries) {
        attempt = TryPassword(record, prompt, true, used + 1 == kUserTries);
        if (attempt != Attempt::Failed) break;
        ++used;
    }
    if (attempt == Attempt::Failed) prompt.Tell(str::kInvalidPassword, true);

    uint32_t flags = 0;
    record.interface->GetPasswordFlags(record.interface, &flags);
    if ((attempt == Attempt::Failed || attempt == Attempt::Escaped) && (flags & kDriveMasterPasswordUsable) != 0) {
        prompt = OpenDriveBox(title, {str::kEnterDriveMasterPassword, str::kDriveLocked});
        attempt = Attempt::Failed;
        while (used < kAllTries) {
            attempt = TryPassword(record, prompt, false, used + 1 == kAllTries);
            ++used;
            if (attempt != Attempt::Failed) break;
        }
    }
    if (attempt != Attempt::Unlocked && attempt != Attempt::Expired) {
        // Held until Enter, as the other failures are: cleared at once, it would never be read.
        prompt.Tell(str::kDriveLocked, true);
        EngineReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR,
                               EFI_SOFTWARE_DXE_BS_DRIVER | kInvalidDrivePasswordCode);
    }
    SignalProtocolNotify(kDriveUnlockPromptEndGuid);
    ClearTextScreen();
}

void UnlockDrivesAtPost() {
    const std::optional<Picture> screen = SaveScreenImage();
    ListAtaSecurityDevices();
    for (AtaSecurityDevice& record : drives.records) {
        if (drives.frozen || !record.locked || record.prompted) continue;
        record.prompted = 1;
        UnlockDrivePrompt(record.nameToken, record);
    }
    WriteDriveCountOnly();
    RestoreScreenImage(screen);
}

// The drives that have become ready since the last call; all that are ready at the first.
std::vector<EFI_HANDLE> NewlyReadyDrives() {
    std::vector<EFI_HANDLE> handles;
    for (EFI_HANDLE handle = nullptr;;) {
        size_t size = sizeof handle;
        if (!drives.readyDrives ||
            EFI_ERROR(BootServices().LocateHandle(ByRegisterNotify, nullptr, drives.readyDrives, &size, &handle)))
            break;
        handles.push_back(handle);
    }
    if (std::exchange(drives.firstNotify, false)) handles = LocateHandles(kDriveReadyGuid);
    return handles;
}

// Drivers that need the drives open wait for this.
void AnnounceUnlockFinished() {
    const std::vector<EFI_HANDLE> finished = LocateHandles(kDriveUnlockFinishedGuid);
    if (finished.empty()) {
        EFI_HANDLE handle = nullptr;
        InstallInterface(handle, kDriveUnlockFinishedGuid, nullptr);
    } else {
        BootServices().ReinstallProtocolInterface(finished.front(), &kDriveUnlockFinishedGuid, nullptr, nullptr);
    }
}

void DriveSecurityNotify() {
    if (!ReadVariable(kDriveSecurityName, kDriveSecurityGuid)) WriteDriveCountOnly();
    std::vector<EFI_HANDLE> ready = NewlyReadyDrives();
    if (ready.empty()) return;
    ListAtaSecurityDevices();
    if (std::ranges::any_of(drives.records, [](const auto& record) { return record.locked && !record.prompted; })) {
        UnlockDrivesAtPost();
    } else {
        WriteDriveCountOnly();
    }
    for (const AtaSecurityDevice& record : drives.records)
        BootServices().ConnectController(record.device, nullptr, nullptr, true);
    for (EFI_HANDLE& handle : ready) InstallInterface(handle, kDriveUnlockedGuid, nullptr);
    AnnounceUnlockFinished();
}

std::optional<DriveSecurityState> CachedState() {
    return LoadWhole<DriveSecurityState>(GetCachedVariableCopy(var::kDriveSecurity));
}

void FillState(DriveSecurityState& state, size_t index) {
    drives.current = index;
    const AtaSecurityDevice* record = DriveRecord(index);
    if (record == nullptr) return;
    state.driveCount = drives.count;
    const uint16_t status = Status(*record);
    state.supported = (status & kDriveSecuritySupported) != 0;
    state.enabled = (status & kDriveSecurityEnabled) != 0;
    state.locked = (status & kDriveLocked) != 0;
    state.frozen = (status & kDriveFrozen) != 0;
    uint32_t flags = 0;
    if (EFI_ERROR(record->interface->GetPasswordFlags(record->interface, &flags))) return;
    state.userPasswordSet = (flags & kDriveUserPasswordSet) != 0;
    state.masterPasswordUsable = (flags & kDriveMasterPasswordUsable) != 0;
    state.userPasswordRequired = state.locked || record->unlockedWithMaster || !state.userPasswordSet;
    const auto items = ReadVariableAs<BoardItemControl>(kBoardItemControlName, kBoardItemControlGuid);
    if (items && items->driveMasterPassword == 1) state.masterPasswordShown = state.masterPasswordUsable != 0;
}

}  // namespace

bool RegisterDriveSecurityNotify() {
    if (!drives.notify) {
        drives.notify = Event::OnSignal(DriveSecurityNotify).ValueOr({});
        if (drives.notify && EFI_ERROR(BootServices().RegisterProtocolNotify(&kDriveReadyGuid, drives.notify.Get(),
                                                                             &drives.readyDrives)))
            drives.readyDrives = nullptr;
        drives.firstNotify = true;
    }
    DriveSecurityNotify();
    return false;
}

EFI_STATUS UnlockDrive(std::u16string_view text, AtaSecurityDevice& record, bool user) {
    const WipedPassword password{ToDrivePassword(text)};
    const DrivePasswordKind kind = user ? DrivePasswordKind::User : DrivePasswordKind::Master;
    if (EFI_ERROR(record.interface->Unlock(record.interface, kind, password.bytes.data()))) return EFI_ACCESS_DENIED;
    std::ranges::fill(record.keptPassword, 0);
    std::ranges::copy(password.bytes, reinterpret_cast<uint8_t*>(record.keptPassword));
    record.locked = 0;
    record.unlockedWithMaster = !user;
    return EFI_SUCCESS;
}

EFI_STATUS SetDrivePassword(size_t index, std::u16string_view text, bool user) {
    AtaSecurityDevice* record = DriveRecord(index);
    if (record == nullptr) {
        PostManager().PostMessageBox(nullptr, OwnString(str::kDrivePasswordUnsupported).c_str(), BoxType::Ok, nullptr);
        return EFI_UNSUPPORTED;
    }
    // A locked drive takes no change, and one that refuses has not changed.
    if ((Status(*record) & kDriveLocked) != 0) return EFI_ACCESS_DENIED;
    const DrivePasswordKind kind = user ? DrivePasswordKind::User : DrivePasswordKind::Master;
    DriveSecurityProtocol& drive = *record->interface;
    if (text.empty()) {
        return drive.DisablePassword(&drive, kind, reinterpret_cast<const uint8_t*>(record->keptPassword));
    }
    const WipedPassword password{ToDrivePassword(text)};
    RETURN_IF_ERROR(drive.SetPassword(&drive, kind, password.bytes.data(), 0));
    // Clearing it later in this boot needs the password that the drive now has.
    std::ranges::copy(password.bytes, reinterpret_cast<uint8_t*>(record->keptPassword));
    return EFI_SUCCESS;
}

void LoadDriveSecurityStatus(size_t index) {
    std::optional<DriveSecurityState> state = CachedState();
    if (!state) state = DriveSecurityState{};
    FillState(*state, index);
    WriteVariableCacheSilent(var::kDriveSecurity, 0, AsBytes(*state));
}

uint16_t UpdateIdeSecDevVariable(size_t index) {
    ListAtaSecurityDevices();
    const AtaSecurityDevice* record = DriveRecord(index);
    if (record == nullptr) return 0;
    auto state = ReadVariableAs<DriveSecurityState>(kDriveSecurityName, kDriveSecurityGuid).ValueOr({});
    FillState(state, index);
    WriteVariable(kDriveSecurityName, kDriveSecurityGuid, EFI_VARIABLE_BOOTSERVICE_ACCESS, AsBytes(state));
    return record->nameToken;
}

void RefreshCurrentDriveSecurity() {
    std::optional<DriveSecurityState> state = CachedState();
    if (!state) return;
    FillState(*state, drives.current);
    WriteVariableCache(var::kDriveSecurity, 0, AsBytes(*state));
    RedrawTextSetup();
}

EFI_STATUS VerifyDrivePassword(const ControlRecord& question, std::u16string_view text, bool unlock) {
    AtaSecurityDevice* record = DriveRecord(drives.current);
    const std::optional<DriveSecurityState> state = CachedState();
    if (record == nullptr || !state) return EFI_NOT_FOUND;
    if (state->enabled == 0) return EFI_UNSUPPORTED;
    const bool user = GetQuestionStorageOffset(question) == kUserPasswordOffset;
    if (!user && state->masterPasswordUsable == 0) return EFI_UNSUPPORTED;
    if (!unlock) return EFI_SUCCESS;
    return EFI_ERROR(UnlockDrive(text, *record, user)) ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

EFI_STATUS ApplyDrivePasswordControl(const ControlRecord& question, std::u16string_view text) {
    if (question.variable != var::kDriveSecurity) return EFI_UNSUPPORTED;
    const bool known = DriveRecord(drives.current) != nullptr;
    const EFI_STATUS status =
        SetDrivePassword(drives.current, text, GetQuestionStorageOffset(question) == kUserPasswordOffset);
    // Without the drive the user has been told so already, in a box of its own.
    if (!known) return EFI_SUCCESS;
    // A change that the drive refused is a failure, so that setup does not take the drive to have the password.
    return EFI_ERROR(status) ? EFI_ACCESS_DENIED : EFI_SUCCESS;
}

void FreezeDriveSecurity() {
    // Every drive, since one left open could be given a password by whatever boots, and lock its owner out.
    if (!drives.frozen) {
        for (EFI_HANDLE handle : LocateHandles(DriveSecurityProtocol::kGuid)) {
            auto* drive = HandleProtocol<DriveSecurityProtocol>(handle);
            if (drive != nullptr && !EFI_ERROR(drive->FreezeLock(drive))) drives.frozen = true;
        }
    }
    // Nothing that booted may find what unlocked a drive.
    for (AtaSecurityDevice& record : drives.records) Wipe(AsMutableBytes(record.keptPassword));
}

}  // namespace foyer
