// The flash update page: a drive, a folder and an image file on a USB drive, then the update road.
#include "update/flash_page.h"

#include "base/hardware.h"
#include "base/text.h"
#include "base/variable.h"
#include "engine/format.h"
#include "engine/hii/strings.h"
#include "engine/platform.h"
#include "foyer/board_item_control.h"
#include "foyer/engine_variables.h"
#include "foyer/setup_variable.h"
#include "generated/strings.h"
#include "gui/gui_state.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/files/usb_volumes.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/ports.h"
#include "setupui/run_state.h"
#include "setupui/services.h"
#include "setupui/theme.h"
#include "uefi/hob.h"
#include "uefi/runtime_services.h"
#include "update/flash_update.h"
#include "update/internet_update.h"

namespace foyer {
namespace {

using namespace theme;

constexpr uint8_t kEncryptionInUse = 1;
constexpr uint8_t kRecordAttributes = EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS;

enum : ItemId {
    kLogoImage = 1,
    kRunningModel,
    kRunningVersion,
    kRunningDate,
    kPathLine,
    kInternetPanel,
    kInternetButton,
    kInternetRule,
    kDriveList,
    kFileList,
    kInfoPanel,
    kNewModel,
    kNewVersion,
    kNewDate,
    kHelpPanel,
    kProgressText,
    kProgressBar,
    kStorageChoice,
    kInternetChoice,
};

enum class Method { None, Storage, Internet };

struct FlashPageState {
    Ref<ModelNode> page;
    Ref<ModelNode> methodPage;
    Ref<ModelNode> returnPage, returnFocus;
    UsbVolumeList volumes;
    std::u16string path = u"fs0:\\";
    Method pending = Method::None;
};

FlashPageState& Page() {
    return RunState<FlashPageState>();
}

bool BootModeIs(EFI_BOOT_MODE mode) {
    return PlatformBootMode() == mode;
}

bool VolumesPresent() {
    return !Page().volumes.volumes.empty();
}

ModelNode& Part(ItemId id) {
    return *FindModelNode(*Page().page, id);
}

void OnDriveChosen(ModelNode&, WidgetAction& action);
void OnFileChosen(ModelNode&, WidgetAction& action);
void LeaveFlashUpdate();
void OnStorageChoice();
void OnInternetChoice();
void OnNextChoice();
void OpenInternet();

// A file chosen on the page names the image it holds in the page's path line; a download leaves that line alone.
enum class Road { File, Internet };
bool ConsentAndFlash(Bytes image, std::u16string_view preface, Road road);

// The page's texts stand in the regular font, the drive row and the lists in the bold one.
constexpr Style kPageText = {FitHeight(), FontSize(14), TextColour(kWhite), Width(1024)};
constexpr Style kMark = {Size(17, 17), ImageId(art::kUpdateMark)};
constexpr Style kBoldText = {FontSize(14), FontFamily(kBoldFontGuid)};
constexpr Style kUnframed = {TextAlign(TextPlacement::Start), TextX(0), DrawFrameFill(false), DrawFrameBorder(false),
                             DrawFrameShadow(false)};
constexpr Style kListStyle = {Like(kDialogList),    Like(kBoldText),      Like(kUnframed),
                              FocusColour(kAccent), HoverColour(kAccent), FitRows()};
constexpr Style kInternetLook = {Like(kBoldText),
                                 Like(kUnframed),
                                 IconSide(IconPlacement::Left),
                                 FaceAutoSize(),
                                 IconSize(18),
                                 TextAlignVertical(TextPlacement::Centre),
                                 TextColour(kWhite),
                                 HoverColour(kAccent),
                                 FocusColour(kAccent),
                                 HoverFocusColour(kAccent),
                                 IconId(art::kUpdateOnline),
                                 FocusIconId(art::kUpdateOnlineLit),
                                 HoverIconId(art::kUpdateOnlineLit),
                                 HoverFocusIconId(art::kUpdateOnlineLit)};
constexpr Style kPanelFrame = {Background(gfx::WithAlpha(kRaised, 0xE0))};
constexpr Style kExitButton = {Like(kDialogButton), FontSize(16)};

// A method is its icon above its name; focus lights both.
constexpr Style kMethodButton = {Size(150, 84),
                                 IconSide(IconPlacement::Above),
                                 ButtonWidth(150),
                                 IconSize(56),
                                 ActivateOnFocus(),
                                 FontSize(13),
                                 Like(kCentredText),
                                 TextColour(kDialogDisabled),
                                 HoverColour(kWhite),
                                 FocusColour(kAccent),
                                 HoverFocusColour(kAccent)};
constexpr Style kStorageIcon = {IconId(art::kUpdateStorage), FocusIconId(art::kUpdateStorageLit),
                                HoverIconId(art::kUpdateStorageHover), HoverFocusIconId(art::kUpdateStorageLit)};
constexpr Style kInternetIcon = {IconId(art::kUpdateInternet), FocusIconId(art::kUpdateInternetLit),
                                 HoverIconId(art::kUpdateInternetHover), HoverFocusIconId(art::kUpdateInternetLit)};

// clang-format off
constexpr PageTableRow kFlashPage[] = {
    {0, Panel().OnCancel(LeaveFlashUpdate).HidesOverlay(), {Like(kFullScreen), Background(kGround)}},
    {1, Image(),                        {Like(kFullScreen), ImageId(art::kBackdrop)}},
    {1, Image(),                        {Like(kLogo)}, kLogoImage},
    {1, Image(),                        {Bounds(126, 19, 360, 19), ImageId(art::kUpdateTitle)}},
    {1, Label(str::kUpdateHeading),     {Like(kPageText), Position(47, 70)}},
    {1, Image(),                        {Like(kMark), Position(47, 108)}},
    {1, Label(str::kUpdateFlash),       {Like(kPageText), Position(69, 110)}},
    {1, Label(),                        {Like(kPageText), Position(105, 135)}, kRunningModel},
    {1, Label(),                        {Like(kPageText), Position(400, 135)}, kRunningVersion},
    {1, Label(),                        {Like(kPageText), Position(818, 135)}, kRunningDate},
    {1, Label(),                        {Like(kPageText), Position(47, 175)}, kPathLine},
    {1, Label(str::kUpdateDrive),       {Like(kPageText), Position(80, 206)}},
    {1, Label(str::kUpdateFolder),      {Like(kPageText), Position(315, 206)}},
    {1, Panel(),                        {Bounds(90, 230, 230, 20), Wrap(WrapMode::TopRow)}, kInternetPanel},
    {2, Button(0, OpenInternet),        {Like(kInternetLook), Bounds(0, 0, 150, 20)}, kInternetButton},
    // A separator draws its line across its middle, which this puts between the internet button and the drives.
    {1, Separator(),                    {Bounds(90, 260, 180, 10), TextColour(kDialogRule)}, kInternetRule},
    {1, Panel(),                        {Bounds(90, 265, 230, 20)}},
    {2, Image(),                        {Bounds(0, 5, 18, 18), ImageId(art::kUpdateDrive)}},
    {2, Label(str::kUpdateStorageDevices), {Like(kPageText), Like(kBoldText), Position(23, 5), Width(210)}},
    {1, Panel(),                        {Bounds(90, 290, 230, 180), Wrap(WrapMode::MiddleRow)}},
    {2, Widget(WidgetKind::OptionList, SettingValueType::Choice).OnActivate(OnDriveChosen),
                                        {Like(kListStyle), Bounds(10, 0, 180, 300)}, kDriveList},
    // The file list is 660 wide and 300 high, and so is its panel: 230 wide it would cut the list, 660 high it would
    // run off the screen.
    {1, Panel(),                        {Bounds(320, 230, 660, 300), Wrap(WrapMode::TopRow)}},
    {2, Widget(WidgetKind::OptionList, SettingValueType::Choice).OnActivate(OnFileChosen),
                                        {Like(kListStyle), Bounds(0, 0, 660, 300)}, kFileList},
    {1, Panel(),                        {Like(kPanelFrame), Bounds(42, 487, 940, 83)}, kInfoPanel},
    {2, Image(),                        {Like(kMark), Position(20, 11)}},
    {2, Label(str::kUpdateFile),        {Like(kPageText), Position(43, 13)}},
    {2, Label(),                        {Like(kPageText), Position(63, 38)}, kNewModel},
    {2, Label(),                        {Like(kPageText), Position(358, 38)}, kNewVersion},
    {2, Label(),                        {Like(kPageText), Position(728, 38)}, kNewDate},
    {1, Panel(),                        {Like(kPanelFrame), Bounds(40, 585, 940, 105)}, kHelpPanel},
    {2, Image(),                        {Bounds(4, 5, 26, 26), ImageId(art::kUpdateHelpMark)}},
    {2, Label(str::kUpdateHelp),        {Like(kPageText), Position(35, 9), FontSize(15)}},
    {2, Label(str::kUpdateKeys),        {Like(kPageText), Position(35, 34)}},
    {1, Label(),                        {Like(kPageText), Position(100, 620)}, kProgressText},
    {1, Widget(WidgetKind::LevelBar, SettingValueType::Int64), {Bounds(100, 640, 770, 20)}, kProgressBar},
    {1, Panel(),                        {Bounds(885, 714, 120, 35), Wrap(WrapMode::BottomRow)}},
    {2, Button(str::kUpdateExit, LeaveFlashUpdate), {Like(kExitButton), Bounds(0, 0, 120, 35)}},
};

constexpr PageTableRow kMethodPage[] = {
    {0, Dialog().OnCancel(LeaveFlashUpdate).HidesOverlay(), {Like(kFullScreen), Background(kGround),
                                                             Wrap(WrapMode::TabCycles)}},
    {1, Image(),                        {Like(kDialogBand), Height(340)}},
    {1, Panel(),                        {Bounds(256, 229, 512, 340), SingleSelection(), Wrap(WrapMode::TabCycles)}},
    {2, Label(str::kUpdateMethodTitle), {Like(kPageText), Position(20, 10), Width(512), FontSize(16),
                                         TextColour(kAccent)}},
    {2, Label(str::kUpdateMethodText),  {Like(kPageText), Position(20, 44), Width(512), FontSize(16)}},
    {2, Separator(),                    {Bounds(20, 74, 472, 34), TextColour(kDialogRule)}},
    {2, Panel(),                        {Bounds(0, 118, 512, 150), SingleSelection(), Wrap(WrapMode::TopRow)}},
    {3, Button(str::kUpdateViaStorage, OnStorageChoice), {Like(kMethodButton), Like(kStorageIcon), Position(60, 10)},
                                        kStorageChoice},
    {3, Image(),                        {Bounds(255, 5, 4, 115), ImageId(art::kUpdateMethodDivider)}},
    {3, Button(str::kUpdateViaInternet, OnInternetChoice), {Like(kMethodButton), Like(kInternetIcon),
                                         Position(340, 10)}, kInternetChoice},
    {2, Button(str::kUpdateNext, OnNextChoice), {Like(kDialogButton), Position(380, 300)}},
};
// clang-format on

Result<DirListing> ListCurrentDirectory() {
    return ListUsbDirectory(Page().volumes, Page().path, {u".CAP", u".cap"});
}

void ShowProgressBar(bool shown) {
    if (CView* view = Part(kProgressBar).GetView()) {
        view->SetVisible(shown);
        if (shown) {
            view->BringToFront();
        } else {
            view->SendToBack();
        }
    }
}

void ShowFlashPage(ModelNode* focus) {
    ShowPageNode(*Page().page, focus);
    ShowProgressBar(false);
}

void ShowPath() {
    Part(kPathLine).SetText(OwnString(str::kUpdatePathPrefix) + Page().path);
}

void FillFileList() {
    const auto listing = ListCurrentDirectory();
    if (!listing) return;
    ModelNode& list = Part(kFileList);
    SetListLines(list, ListingLines(*listing));
    ShowPath();
    ShowFlashPage(&list);
}

// Every volume by its name, so that a row's place is the number of its path.
void FillDriveList() {
    std::vector<std::u16string> names;
    for (const Volume& volume : Page().volumes.volumes) names.push_back(volume.name);
    SetListLines(Part(kDriveList), std::move(names));
}

void ShowInfoLine(ItemId id, uint16_t prefix, std::string_view text, std::u16string_view gap = {}) {
    Part(id).SetText(OwnString(prefix) + std::u16string(gap) + Widen(text));
}

void ShowRunningFirmwareInfo() {
    const FirmwareUpdateProtocol* running = LocateUpdateProtocol();
    if (!running) return;
    const ImageInfo info = ReadImageInfo(*running);
    ShowInfoLine(kRunningModel, str::kUpdateModelPrefix, info.model, u" ");
    ShowInfoLine(kRunningVersion, str::kUpdateVersionPrefix, RunningVersion(), u" ");
    ShowInfoLine(kRunningDate, str::kUpdateDatePrefix, RunningReleaseDate());
}

void ShowNewImageInfo(const ImageInfo& info) {
    ShowInfoLine(kNewModel, str::kUpdateModelPrefix, info.model);
    ShowInfoLine(kNewVersion, str::kUpdateVersionPrefix, info.versionMajor + info.versionMinor);
    ShowInfoLine(kNewDate, str::kUpdateDatePrefix, info.date);
}

void ShowFlashProgressPage() {
    Part(kProgressText).SetText(str::kUpdateProcessing);
    Part(kHelpPanel).SetDormant(true);
    Part(kProgressBar).SetValue(int64_t{0});
    ShowFlashPage(nullptr);
    ShowProgressBar(true);
    CGuiState::GetInstance().RepaintOnly();
}

// The driver calls this from inside its write: the screen follows, and no input is taken.
void ShowFlashProgress(uint32_t done, uint32_t total) {
    Part(kProgressBar).SetValue(Level{done, total});
    RefreshModelTree(*Page().page);
    ShowProgressBar(true);
    CGuiState::GetInstance().RepaintOnly();
}

void ShowSuccess() {
    MessageBoxTokens(str::kUpdateEmptyTitle, str::kUpdateSucceeded);
}

// Writes the image under the progress bar. A write that fails leaves the bar and its text as they were.
EFI_STATUS FlashWithProgress(Bytes image, std::u16string& message) {
    ShowFlashProgressPage();
    return FlashUpdateImage(image, ShowFlashProgress, message);
}

// Asks before the file is read, the driver started and the flash written. A file that cannot be opened gives
// EFI_LOAD_ERROR with nothing shown; one that opens and gives no bytes is told, and gives the same.
EFI_STATUS UpdateFromFile(const std::u16string& path) {
    const SetupVariable stored = ReadVariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid).ValueOr({});
    const SetupVariable current = CachedSetupVariable();
    if (current.tpmDeviceMissing == 0 && stored.tpmActive == kEncryptionInUse &&
        !MessageBoxTokens(str::kEncryptionNoticeTitle, str::kEncryptionNotice, BoxType::YesNo))
        return EFI_SUCCESS;
    if (!MessageBoxTokens(str::kUpdateBoxTitle, str::kUpdateReadQuestion, BoxType::YesNo)) return EFI_SUCCESS;

    auto file = OpenUsbFile(Page().volumes, path);
    if (!file) return EFI_LOAD_ERROR;
    const auto image = ReadUsbFile(*file);
    if (!image || image->empty()) {
        MessageBoxTokens(str::kUpdateBoxTitle, str::kUpdateReadFailed);
        return EFI_LOAD_ERROR;
    }
    ConsentAndFlash(*image, {}, Road::File);
    return EFI_SUCCESS;
}

void OnFileChosen(ModelNode&, WidgetAction& action) {
    if (!std::holds_alternative<OptionIndex>(action.value)) return;
    if (Page().volumes.volumes.empty()) Page().volumes = ScanUsbVolumes();
    const auto listing = ListCurrentDirectory();
    const FileInfo* entry = listing ? ChosenRow(action, *listing) : nullptr;
    if (!entry) return;
    std::u16string& path = Page().path;

    if (entry->IsDirectory()) {
        if (auto folder = FolderAfter(path, *entry)) path = std::move(*folder);
        FillFileList();
        return;
    }
    // A file that could not be read leaves the page as it was.
    if (EFI_ERROR(UpdateFromFile(path + entry->name))) return;
    ShowPageNode(*Page().page, &Part(kFileList));
}

void OnDriveChosen(ModelNode&, WidgetAction& action) {
    if (const Volume* drive = ChosenRow(action, Page().volumes.volumes)) {
        Page().path = drive->name;
        FillFileList();
    }
}

void FlashCapsuleFromMemory() {
    if (!BootModeIs(BOOT_ON_FLASH_UPDATE)) return;
    const auto failed = [] { MessageBoxTokenText(str::kUpdateEmptyTitle, u"Update failed!"); };
    const auto image = FindUpdateCapsuleInMemory();
    if (!image || EFI_ERROR(LoadUpdateDriverFromImage(*image))) return failed();
    FirmwareUpdateProtocol* update = LocateUpdateProtocol();
    std::u16string message;
    if (!update || EFI_ERROR(ValidateUpdateImage(*image, *update)) || EFI_ERROR(FlashWithProgress(*image, message))) {
        RestoreRunningUpdateProtocol();
        return failed();
    }
    RunResetSequence(ShowSuccess);
}

void LeaveFlashUpdate() {
    FlashPageState& state = Page();
    if (!MessageBoxTokens(str::kUpdateBoxTitle, str::kUpdateLeaveQuestion, BoxType::YesNo)) {
        ShowPageNode(*ShownPage());
        return;
    }
    state.pending = Method::None;
    if (BootModeIs(BOOT_IN_RECOVERY_MODE)) {
        RuntimeServices().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
        HaltMachine();
    }
    SetReturnPage(state.returnPage.Get(), state.returnFocus.Get());
    if (state.returnPage) {
        ShowReturnPage();
    } else {
        CGuiState::GetInstance().QuitMainLoop();  // the update was all there was to show
    }
}

void ShowStoragePage() {
    Page().pending = Method::None;
    ShowFlashPage(VolumesPresent() ? &Part(kDriveList) : nullptr);
}

// The choice is cleared even when the network stack stays off: the button is taken again as the answered question
// gives it back the focus, and a choice still made would ask at once, again and again.
void OpenInternet() {
    Page().pending = Method::None;
    if (EnsureNetworkStackEnabled()) OpenInternetUpdate();
}

void OnStorageChoice() {
    if (std::exchange(Page().pending, Method::Storage) == Method::Storage) ShowStoragePage();
}

void OnInternetChoice() {
    if (std::exchange(Page().pending, Method::Internet) == Method::Internet) OpenInternet();
}

void OnNextChoice() {
    if (Page().pending == Method::Storage) ShowStoragePage();
    if (Page().pending == Method::Internet) OpenInternet();
}

void BuildUpdateMethodPage() {
    Page().methodPage = BuildPage(kMethodPage);
}

void BuildFlashPage() {
    FlashPageState& state = Page();
    state.page = BuildPage(kFlashPage);
    RemoveLogoIfHidden(Part(kLogoImage));
    const BoardItemControl& items = BoardItems();
    if (items.internetUpdate == 0) {
        Part(kInternetPanel).Remove();
        Part(kInternetRule).Remove();
    } else {
        Part(kInternetButton).SetText(OwnString(str::kUpdateInternetOffline));
    }
    if (!VolumesPresent()) {
        Part(kDriveList).Remove();
        Part(kFileList).Remove();
    }
}

bool ConsentAndFlash(Bytes image, std::u16string_view preface, Road road) {
    const bool flashed = [&] {
        if (EFI_ERROR(LoadUpdateDriverFromImage(image))) {
            MessageBoxTokens(str::kUpdateBoxTitle, str::kUpdateNotUefi);
            return false;
        }
        FirmwareUpdateProtocol* update = LocateUpdateProtocol();
        if (!update || EFI_ERROR(ValidateUpdateImage(image, *update))) {
            MessageBoxTokenText(str::kUpdateBoxTitle, u"Selected file is not a proper BIOS!");
            return false;
        }
        const ImageInfo info = ReadImageInfo(*update);
        ShowNewImageInfo(info);
        std::u16string question = preface.empty() ? std::u16string() : std::u16string(preface) + u"\n";
        question += Format(u"%s\n  Model: %a\n  Ver. %a%a\n  Date: %a", u"BIOS information:", info.model,
                           info.versionMajor, info.versionMinor, info.date);
        if (!MessageBoxTokenText(str::kUpdateQuestion, question, BoxType::YesNo)) return false;

        ShowPageNode(*Page().page);
        CGuiState::GetInstance().RepaintOnly();
        if (road == Road::File) {
            Part(kPathLine).SetText(Format(u"%s%s%a-VORN-%a%a.CAP", OwnString(str::kUpdatePathPrefix), Page().path,
                                           info.model, info.versionMajor, info.versionMinor));
        }
        std::u16string message;
        if (EFI_ERROR(FlashWithProgress(image, message))) {
            RunMessageBox(u"BIOS update failed!", message, BoxType::Ok);
            return false;
        }
        RunResetSequence(ShowSuccess);
    }();
    // An update that did not flash leaves the running firmware's update driver in charge again.
    if (!flashed) RestoreRunningUpdateProtocol();
    return flashed;
}

}  // namespace

void ShowInternetState(bool online) {
    if (!Page().page) return;
    if (ModelNode* button = FindModelNode(*Page().page, kInternetButton)) {
        button->SetText(OwnString(online ? str::kUpdateInternetOnline : str::kUpdateInternetOffline));
    }
}

bool FlashImageWithConsent(Bytes image, std::u16string_view preface) {
    return ConsentAndFlash(image, preface, Road::Internet);
}

EFI_STATUS OpenFlashUpdatePage() {
    FlashPageState& state = Page();
    state.volumes = ScanUsbVolumes();
    state.path = u"fs0:\\";
    state.pending = Method::None;
    state.returnPage = ReturnPage();
    state.returnFocus = ReturnFocus();

    BuildFlashPage();
    ShowPath();
    ShowRunningFirmwareInfo();
    if (VolumesPresent()) {
        FillDriveList();
        FillFileList();
    }
    ShowFlashPage(nullptr);
    SetReturnPage(state.page.Get());

    FlashCapsuleFromMemory();
    if (BoardItems().internetUpdate != 0 && !BootModeAsksForUpdate()) {
        BuildUpdateMethodPage();
        ShowPageNode(*state.methodPage);
    }
    const uint8_t cleared = 0;
    return WriteVariable(kEnterUpdateName, kEnterUpdateGuid, kRecordAttributes, AsBytes(cleared));
}

}  // namespace foyer
