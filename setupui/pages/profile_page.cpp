// The user profile page: the drives and a folder of a USB drive, whose "*.CMO" files are profiles. The driver that
// opens the page turns settings into profile files and back; this page only moves whole files between it and the drive.
#include "setupui/pages/profile_page.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/text.h"
#include "engine/format.h"
#include "engine/hii/strings.h"
#include "foyer/board_item_control.h"
#include "generated/strings.h"
#include "gui/gui_state.h"
#include "hwmon/board_info.h"
#include "setupui/actions/change_list.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/dialogs/text_input.h"
#include "setupui/files/usb_volumes.h"
#include "setupui/model/page_display.h"
#include "setupui/run_state.h"
#include "setupui/services.h"
#include "setupui/theme.h"
#include "uefi/console.h"
#include "uefi/runtime_services.h"

namespace foyer {
namespace {

using namespace theme;

constexpr size_t kNameLength = 20;
constexpr std::u16string_view kProfileExtension = u".CMO";
constexpr std::u16string_view kSettingsListEnding = u"_setting.txt";
constexpr std::u16string_view kForbiddenInNames = u"\\/:*?\"<>|";
constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr uint32_t kControlKeys = EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED;

enum : ItemId {
    kLogoImage = 1,
    kModelLine,
    kVersionLine,
    kDateLine,
    kPathLine,
    kDriveList,
    kFileList,
};

struct ProfilePageState {
    Ref<ModelNode> page;
    ProfileSerializer serializer = nullptr;
    UsbVolumeList volumes;
    std::u16string path;
};

ProfilePageState& Page() {
    return RunState<ProfilePageState>();
}

ModelNode& Part(ItemId id) {
    return *FindModelNode(*Page().page, id);
}

void OnDriveListEvent(ModelNode&, WidgetAction& action);
void OnFileListEvent(ModelNode&, WidgetAction& action);
void OnProfileKey();
void ConfirmProfileExit();

constexpr Style kPageText = {Like(kBodyText), FontSize(14), TextColour(kWhite), Width(900)};
constexpr Style kListStyle = {Like(kDialogList), TextColour(kWhite)};
constexpr Style kPanelFrame = {Background(gfx::WithAlpha(kRaised, 0xE0))};
// A frame holds its list, and passes on the arrows that the list has no use for, so that they move between the lists.
constexpr Style kListFrame = {Wrap(WrapMode::Outermost)};

// clang-format off
constexpr PageTableRow kProfilePage[] = {
    {0, Panel().OnCancel(ConfirmProfileExit).OnKey(OnProfileKey), {Like(kFullScreen), Background(kGround)}},
    {1, Image(),                        {Like(kFullScreen), ImageId(art::kBackdrop)}},
    {1, Image(),                        {Like(kLogo)}, kLogoImage},
    {1, Image(),                        {Bounds(126, 19, 360, 19), ImageId(art::kProfileTitle)}},
    {1, Label(str::kProfileHeading),    {Like(kPageText), Position(47, 70)}},
    {1, Image(),                        {Bounds(47, 108, 17, 17), ImageId(art::kUpdateMark)}},
    {1, Label(str::kProfileFlash),      {Like(kPageText), Position(69, 110)}},
    {1, Label(),                        {Like(kPageText), Position(105, 135), Width(250)}, kModelLine},
    {1, Label(),                        {Like(kPageText), Position(365, 135), Width(440)}, kVersionLine},
    {1, Label(),                        {Like(kPageText), Position(818, 135), Width(200)}, kDateLine},
    {1, Label(),                        {Like(kPageText), Position(47, 175)}, kPathLine},
    {1, Label(str::kProfileDrive),      {Like(kPageText), Position(80, 206), TextColour(kSecondaryText)}},
    {1, Label(str::kProfileFolder),     {Like(kPageText), Position(315, 206), TextColour(kSecondaryText)}},
    {1, Panel(),                        {Like(kListFrame), Bounds(90, 230, 230, 180)}},
    {2, Widget(WidgetKind::OptionList, SettingValueType::Choice).OnActivate(OnDriveListEvent),
                                        {Like(kListStyle), Bounds(0, 0, 180, 300), FixedHeight(300)}, kDriveList},
    // Wide rather than tall: 660 high, the folder would run off the screen.
    {1, Panel(),                        {Like(kListFrame), Bounds(320, 230, 660, 230)}},
    {2, Widget(WidgetKind::OptionList, SettingValueType::Choice).OnActivate(OnFileListEvent),
                                        {Like(kListStyle), Bounds(0, 0, 660, 300), FixedHeight(300)}, kFileList},
    {1, Panel(),                        {Like(kPanelFrame), Bounds(40, 585, 940, 105)}},
    {2, Image(),                        {Bounds(4, 5, 26, 26), ImageId(art::kUpdateHelpMark)}},
    {2, Label(str::kProfileHelp),       {Like(kPageText), Position(35, 9), FontSize(15)}},
    {2, Label(str::kProfileKeys),       {Like(kPageText), Position(35, 34), Width(880)}},
    {1, Panel(),                        {Bounds(860, 30, 120, 35)}},
    {2, Button(str::kProfileExit, ConfirmProfileExit), {Like(kDialogButton), Bounds(0, 0, 120, 35)}},
};
// clang-format on

void ShowPath() {
    Part(kPathLine).SetText(OwnString(str::kProfilePathPrefix) + Page().path);
}

void ShowFirmwareLines() {
    // The prefixes end in a blank of their own, and the lines put one more after them.
    Part(kModelLine).SetText(OwnString(str::kProfileModelPrefix) + u' ' + Widen(BoardModelName()));
    Part(kVersionLine).SetText(OwnString(str::kProfileVersionPrefix) + u' ' + Widen(RunningVersion()));
    Part(kDateLine).SetText(OwnString(str::kProfileDatePrefix) + Widen(RunningReleaseDate()));
}

Result<DirListing> ListFolder() {
    return ListUsbDirectory(Page().volumes, Page().path, {u".cmo", kProfileExtension});
}

// A folder that cannot be listed keeps the lines that it had.
bool FillFileList() {
    const auto listing = ListFolder();
    if (!listing) return false;
    SetListLines(Part(kFileList), ListingLines(*listing));
    ShowPath();
    return true;
}

void RefreshProfileFileList() {
    if (FillFileList()) ShowPageNode(*Page().page, &Part(kFileList));
}

// A drive's line is the name by which its paths begin, as the path line shows it.
void FillDriveList() {
    std::vector<std::u16string> names;
    for (const Volume& drive : Page().volumes.usbVolumes) names.push_back(drive.name);
    SetListLines(Part(kDriveList), std::move(names));
}

void Tell(uint16_t text) {
    MessageBoxTokens(str::kProfileTitle, text);
}

uint16_t LoadMessage(int64_t result) {
    switch (static_cast<ProfileLoadResult>(result)) {
    case ProfileLoadResult::Loaded: return str::kProfileLoaded;
    case ProfileLoadResult::Damaged: return str::kProfileDamaged;
    case ProfileLoadResult::OtherPlatform: return str::kProfileOtherPlatform;
    case ProfileLoadResult::OtherCpuFamily: return str::kProfileOtherCpu;
    case ProfileLoadResult::OtherControlVersion: return str::kProfileOtherVersion;
    }
    return str::kProfileUnknownError;
}

// EFI_LOAD_ERROR, with nothing shown, when the file cannot be opened; a file that opens and gives no bytes is told.
EFI_STATUS LoadProfile(const std::u16string& path) {
    if (!MessageBoxTokens(str::kProfileTitle, str::kProfileLoadQuestion, BoxType::YesNo)) return EFI_SUCCESS;
    const auto file = OpenUsbFile(Page().volumes, path);
    if (!file) return EFI_LOAD_ERROR;
    auto contents = ReadUsbFile(*file);
    if (!contents || contents->empty()) {
        Tell(str::kProfileReadFailed);
        return EFI_SUCCESS;
    }

    uint64_t size = contents->size();
    void* data = contents->data();
    const int64_t result = Page().serializer(static_cast<size_t>(ProfileOperation::Load), &size, &data);
    if (static_cast<ProfileLoadResult>(result) == ProfileLoadResult::Loaded) ReloadPageModels();
    Tell(LoadMessage(result));
    return EFI_SUCCESS;
}

void OnFileListEvent(ModelNode&, WidgetAction& action) {
    const auto listing = ListFolder();
    const FileInfo* entry = listing ? ChosenRow(action, *listing) : nullptr;
    if (!entry) return;
    if (entry->IsDirectory()) {
        if (auto folder = FolderAfter(Page().path, *entry)) Page().path = std::move(*folder);
        RefreshProfileFileList();
        return;
    }
    // The list has no use for the status: the page stays as it was, and its modal loop goes on.
    static_cast<void>(LoadProfile(Page().path + entry->name));
}

void OnDriveListEvent(ModelNode&, WidgetAction& action) {
    if (const Volume* drive = ChosenRow(action, Page().volumes.usbVolumes)) {
        Page().path = drive->name;
        RefreshProfileFileList();
    }
}

// The name goes into a path, so it may not step out of the folder or name a device.
bool IsSafeName(std::u16string_view name) {
    return std::ranges::none_of(
               name, [](char16_t c) { return c < u' ' || kForbiddenInNames.find(c) != kForbiddenInNames.npos; }) &&
           name.find_first_not_of(u". ") != name.npos;
}

// Empty when the user gave none, or one that cannot be a file's name.
std::u16string AskForName(uint16_t prompt) {
    std::array<char16_t, kNameLength + 1> typed{};
    if (EFI_ERROR(RunTextInput(kOwnStrings, str::kProfileTitle, prompt, typed))) return {};
    const std::u16string name(typed.data());
    if (name.empty() || IsSafeName(name)) return name;
    Tell(str::kProfileBadName);
    return {};
}

void ReportSave(EFI_STATUS status, const std::u16string& path, uint16_t failure) {
    if (status == EFI_WRITE_PROTECTED || status == EFI_UNSUPPORTED || status == EFI_NOT_FOUND) {
        Tell(str::kProfileNtfs);
    } else if (EFI_ERROR(status)) {
        Tell(failure);
    } else {
        MessageBoxTokenText(str::kProfileSaved, Format(OwnString(str::kProfileSavedAs), path));
    }
}

// The settings are made into a profile before the drive is touched: when the driver makes nothing, a file of that name
// stays as it was.
void SaveProfile() {
    const std::u16string name = AskForName(str::kProfileSavePrompt);
    if (name.empty()) return;
    uint64_t size = 0;
    void* data = nullptr;
    Page().serializer(static_cast<size_t>(ProfileOperation::Save), &size, &data);
    const std::u16string path = Page().path + name + std::u16string(kProfileExtension);
    const EFI_STATUS status = size == 0 || data == nullptr
                                  ? EFI_ABORTED
                                  : ReplaceUsbFile(Page().volumes, path, {static_cast<const uint8_t*>(data), size});
    ReportSave(status, path, str::kProfileSaveFailed);
    RefreshProfileFileList();
}

std::u16string TimestampLine() {
    EFI_TIME now{};
    RuntimeServices().GetTime(&now, nullptr);
    return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

// UTF-16 with its byte-order mark, for any editor to open; no terminator.
std::u16string BuildProfileSettingsText(const std::vector<std::u16string>& lines) {
    std::u16string text(1, kByteOrderMark);
    text += TimestampLine() + std::u16string(kLineEnd);
    for (const std::u16string& line : lines) text += line + std::u16string(kLineEnd);
    return text;
}

// A list that did not reach the drive is told, as a profile is: the user would otherwise look for it there.
void SaveSettingsList() {
    const std::u16string name = AskForName(str::kProfileListPrompt);
    if (name.empty()) return;
    const auto lines = BuildSettingsList();
    if (lines.empty()) return;
    const std::u16string text = BuildProfileSettingsText(lines);
    const std::u16string path = Page().path + name + std::u16string(kSettingsListEnding);
    ReportSave(ReplaceUsbFile(Page().volumes, path, AsBytes(text)), path, str::kProfileSaveFailed);
    RefreshProfileFileList();
}

void OnProfileKey() {
    const KeyCodeRecord key = CGuiState::GetInstance().GetLastKey();
    if (key.scanCode != SCAN_F2) return;
    if ((key.shiftState & kControlKeys) != 0) {
        SaveSettingsList();
    } else {
        SaveProfile();
    }
}

void ConfirmProfileExit() {
    if (MessageBoxTokens(str::kProfileExitQuestion, str::kProfileEmptyText, BoxType::YesNo)) CloseDialog();
}

void BuildUserProfilePage() {
    ProfilePageState& state = Page();
    state.page = BuildPage(kProfilePage);
    RemoveLogoIfHidden(Part(kLogoImage));
    state.path = state.volumes.usbVolumes.front().name;
    ShowPath();
    ShowFirmwareLines();
    FillDriveList();
}

}  // namespace

// Without a USB drive the page has nothing to offer, and does not open: its caller tells the user what is missing.
bool RunUserProfilePage(ProfileSerializer serializer) {
    ProfilePageState& state = Page();
    state.volumes = ScanUsbVolumes();
    if (state.volumes.usbVolumes.empty()) return false;
    state.serializer = serializer;
    BuildUserProfilePage();
    FillFileList();
    RunModalPage(*state.page, &Part(kFileList));
    state.serializer = nullptr;
    return true;
}

}  // namespace foyer
