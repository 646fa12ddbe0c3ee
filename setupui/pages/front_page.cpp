#include "setupui/pages/front_page.h"

#include <algorithm>
#include <array>

#include "base/variable.h"
#include "boot/options/launch.h"
#include "generated/strings.h"
#include "gui/gui_state.h"
#include "gui/widgets/containers/drag_reorder.h"
#include "setupui/launch.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/pages/boot_pages.h"
#include "setupui/pages/button_faces.h"
#include "setupui/run_state.h"
#include "setupui/setup_entry.h"
#include "setupui/theme.h"

namespace foyer {
namespace {

using namespace theme;

constexpr char16_t kLayoutName[] = u"FPLayoutOrder";
constexpr EFI_GUID kLayoutGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;
constexpr EFI_GUID kShellFileGuid = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

void FrontPageSetup() {
    EnterMainSetupPage();
}

void FrontPageExit() {
    CGuiState::GetInstance().QuitMainLoop();
}

void FrontPageShell() {
    LaunchFromSetup([] {
        if (EFI_ERROR(BootFirmwareVolumeFile(kShellFileGuid))) BootFilePathOnAnyMedia(u"shell.efi");
    });
}

void StayOnPage() {}
void KeepOrder(ModelNode&, WidgetAction& action);

enum : ItemId { kTileList = 1 };

// The ten pixels around and between the tiles, in the words that a reorder list reads.
constexpr Style kTileRow = {Bounds(90, 105, 844, 508), Orientation(ListOrientation::Horizontal), CrossExtra(100),
                            StartOffset(10), Spacing(10)};
constexpr Style kTile = {Like(kFlatButton),   Bounds(0, 450, 195, 122), FontSize(16), TextX(16), FocusColour(kWhite),
                         HoverColour(kWhite), HoverFocusColour(kWhite)};

// clang-format off
constexpr PageTableRow kFrontPage[] = {
    {0, Panel().OnCancel(StayOnPage).HidesOverlay(), {Like(kFullScreen)}},
    {1, Image(),                     {Like(kFullScreen), ImageFile(art::kFrontBackdrop)}},
    {1, Widget(WidgetKind::DragReorderList, SettingValueType::ItemOrder).OnActivate(KeepOrder),
                                     {Like(kTileRow)}, kTileList},
    // Dim, but not the dark grey of a light backdrop, which would all but vanish on ours.
    {1, Label(str::kFirmwareNotice), {Like(kBodyText), Position(90, 705), Width(400), TextColour(kDisabledText)}},
    // 120 would break "Démarrer" in two: this is the narrowest width that holds the title whole in every language.
    {1, Label(str::kStart),          {Like(kBodyText), Position(90, 50), Width(210), FontSize(50), TextColour(kWhite)}},
};
// clang-format on

// The tile pictures carry no words, so each tile has its name as a label over its picture.
struct Tile {
    uint16_t number;  // as "FPLayoutOrder" stores it
    Item button;
    ButtonFaces faces;
};

constexpr Tile kTiles[] = {
    {5, Button(str::kFrontSetup, FrontPageSetup), {art::kTileSetup, art::kTileSetupHover, art::kTileSetupLit}},
    {6, Button(str::kFrontExit, FrontPageExit), {art::kTileExit, art::kTileExitHover, art::kTileExitLit}},
    {7, Button(str::kFrontShell, FrontPageShell), {art::kTileShell, art::kTileShellHover, art::kTileShellLit}},
    {8,
     Button(str::kFrontBootPriority, FrontPageBootPriority),
     {art::kTileOrder, art::kTileOrderHover, art::kTileOrderLit}},
    {9,
     Button(str::kFrontBootOverride, FrontPageBootOverride),
     {art::kTileBoot, art::kTileBootHover, art::kTileBootLit}},
};

// A stored order counts only if it names each tile once.
ItemOrder LoadOrder() {
    ItemOrder usual;
    for (const Tile& tile : kTiles) usual.push_back(tile.number);
    const auto stored = ReadVariableAs<std::array<uint16_t, std::size(kTiles)>>(kLayoutName, kLayoutGuid);
    return stored && std::ranges::is_permutation(*stored, usual) ? ItemOrder(stored->begin(), stored->end()) : usual;
}

struct FrontPage {
    ItemOrder order = LoadOrder();
    Ref<ModelNode> page;
};

void KeepOrder(ModelNode&, WidgetAction& action) {
    ItemOrder& order = RunState<FrontPage>().order;
    const auto* dropped = std::get_if<ItemOrder>(&action.value);
    if (dropped && std::ranges::is_permutation(*dropped, order)) order = *dropped;
}

Ref<ModelNode> BuildFrontPageModel(const ItemOrder& order) {
    Ref<ModelNode> page = BuildPage(kFrontPage);
    ModelNode& list = *FindModelNode(*page, kTileList);
    for (const uint16_t number : order) {
        const Tile& tile = *std::ranges::find(kTiles, number, &Tile::number);
        SetFaces(list.Add(tile.button, kTile), tile.faces);
    }
    RefreshModelTree(*page);
    list.GetWidget()->SetValue(order);
    return page;
}

}  // namespace

void ShowFrontPage() {
    FrontPage& front = RunState<FrontPage>();
    if (!front.page) front.page = BuildFrontPageModel(front.order);
    SetReturnPage(front.page.Get());
    ShowPageNode(*front.page);
    // The focus starts again at the first tile, which may have been scrolled out of sight.
    FindModelNode(*front.page, kTileList)->WidgetAs<CDragReorderListContainer>()->ResetLayout();
}

EFI_STATUS SaveFrontPageOrder() {
    return WriteVariable(kLayoutName, kLayoutGuid, kStoredRuntime, AsBytes(RunState<FrontPage>().order));
}

}  // namespace foyer
