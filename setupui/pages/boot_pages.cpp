#include "setupui/pages/boot_pages.h"

#include "boot/options/launch.h"
#include "generated/strings.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/launch.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/pages/boot_order.h"
#include "setupui/pages/button_faces.h"
#include "setupui/run_state.h"
#include "setupui/theme.h"

namespace foyer {
namespace {

using namespace theme;

void BootPriorityBack() {
    ShowMessageBox({str::kSaveAndExit, str::kSaveAndExitQuestion}, MessageBoxAction::SaveBootOrder);
}

void BootOverrideBack() {
    ShowMessageBox({str::kSaveAndExit, str::kSaveAndExitQuestion}, MessageBoxAction::LeaveBootOverride);
}

void KeepOrder(ModelNode&, WidgetAction& action) {
    if (const auto* order = std::get_if<ItemOrder>(&action.value)) SetPendingBootOrder(*order);
}

constexpr Colour kPlateText = 0xFF404040;
constexpr Colour kTitleColour = 0xFFF08040;

constexpr Style kBackdropLook = {Like(kFullScreen), ImageFile(art::kBootBackdrop)};
constexpr Style kBackLook = {Bounds(40, 80, 48, 48), ImageFile(art::kRoundBack), HoverImageFile(art::kRoundBackHover),
                             FocusImageFile(art::kRoundBackLit), HoverFocusImageFile(art::kRoundBackLit)};
// 120 would break "BBS Menu" in two: this is the narrowest width that holds both titles whole in every language.
constexpr Style kTitleLook = {Like(kBodyText), Position(100, 80), Width(248), FontSize(40), TextColour(kTitleColour)};
constexpr Style kPlate = {FontSize(20),           TextAlignVertical(TextPlacement::Centre),
                          TextColour(kPlateText), HoverColour(kPlateText),
                          FocusColour(kWhite),    HoverFocusColour(kWhite)};
constexpr Style kSideButton = {Like(kPlate),
                               Size(320, 40),
                               TextX(100),
                               ImageFile(art::kSidePlate),
                               HoverImageFile(art::kSidePlateHover),
                               FocusImageFile(art::kSidePlateLit),
                               HoverFocusImageFile(art::kSidePlateLit)};
constexpr Style kEntryList = {Bounds(340, 130, 580, 568), Orientation(ListOrientation::Vertical), CrossExtra(100),
                              StartOffset(10), Spacing(10)};
constexpr Style kEntry = {Like(kPlate), Size(530, 50), TextX(110), SingleLine()};

enum : ItemId { kEntries = 1 };

// clang-format off
constexpr PageTableRow kPriorityPage[] = {
    {0, Panel().OnCancel(BootPriorityBack),    {Like(kFullScreen)}},
    {1, Image(),                               {Like(kBackdropLook)}},
    {1, Button().OnActivate(BootPriorityBack), {Like(kBackLook)}},
    {1, Label(str::kBoot),                     {Like(kTitleLook)}},
    {1, Column(),                              {Bounds(0, 140, 320, 568)}},
    {2, Button(str::kBootOrder),               {Like(kSideButton)}},
    {1, Widget(WidgetKind::DragReorderList, SettingValueType::ItemOrder).OnActivate(KeepOrder),
                                               {Like(kEntryList)}, kEntries},
};

constexpr PageTableRow kOverridePage[] = {
    {0, Panel().OnCancel(BootOverrideBack),    {Like(kFullScreen)}},
    {1, Image(),                               {Like(kBackdropLook)}},
    {1, Button().OnActivate(BootOverrideBack), {Like(kBackLook)}},
    {1, Label(str::kBbsMenu),                  {Like(kTitleLook)}},
    {1, Column(),                              {Like(kEntryList)}, kEntries},
};
// clang-format on

constexpr ButtonFaces FacesOf(BootDeviceKind kind) {
    switch (kind) {
    case BootDeviceKind::Floppy: return {art::kFloppyPlate, art::kFloppyPlateHover, art::kFloppyPlateLit};
    case BootDeviceKind::CdRom: return {art::kDiscPlate, art::kDiscPlateHover, art::kDiscPlateLit};
    case BootDeviceKind::Usb: return {art::kUsbPlate, art::kUsbPlateHover, art::kUsbPlateLit};
    default: return {art::kDrivePlate, art::kDrivePlateHover, art::kDrivePlateLit};
    }
}

struct BootPages {
    Ref<ModelNode> priority;
    Ref<ModelNode> override;
};

// One entry for each option of "BootOrder" that is listed.
ItemOrder LoadBootPriorityEntries(ModelNode& list) {
    const ItemOrder order = ListedBootOptions(BootOptions().StoredOrder());
    for (const uint16_t number : order) {
        ModelNode& entry = list.Add(Button(), kEntry).SetText(BootOptionDisplayName(*FindBootOptionRecord(number)));
        SetFaces(entry, FacesOf(BootOptionItemId(number)));
    }
    return order;
}

Ref<ModelNode> BuildBootPriorityModel() {
    Ref<ModelNode> page = BuildPage(kPriorityPage);
    ModelNode& list = *FindModelNode(*page, kEntries);
    const ItemOrder order = LoadBootPriorityEntries(list);
    RefreshModelTree(*page);
    list.GetWidget()->SetValue(order);
    return page;
}

Ref<ModelNode> BuildBootOverrideModel() {
    Ref<ModelNode> page = BuildPage(kOverridePage);
    ModelNode& list = *FindModelNode(*page, kEntries);
    for (size_t i = 0; i < CountBootEntries(); ++i) {
        ModelNode& entry = list.Add(Button(), kEntry).SetText(BootEntryName(i, EntryOrder::Records).value_or(u""));
        SetFaces(entry, FacesOf(BootDeviceKind::HardDisk));
        entry.OnActivate([i] { LaunchFromSetup([i] { BootEntryByIndex(i, EntryOrder::Records); }); });
    }
    return page;
}

}  // namespace

// The page is made once a run: coming back, it shows the order that is still waiting to be stored.
void FrontPageBootPriority() {
    ShowBootPriorityPage();
}

void ShowBootPriorityPage() {
    Ref<ModelNode>& page = RunState<BootPages>().priority;
    if (!page) page = BuildBootPriorityModel();
    ShowPageNode(*page);
}

// Made anew at each opening, so that a drive attached meanwhile is offered too.
void FrontPageBootOverride() {
    Ref<ModelNode>& page = RunState<BootPages>().override;
    page = BuildBootOverrideModel();
    ShowPageNode(*page);
}

}  // namespace foyer
