#include "setupui/pages/fan_control_page.h"

#include <array>

#include "base/protocol.h"
#include "foyer/fan_settings.h"
#include "generated/strings.h"
#include "gui/widgets/controls/fan_curve_editor.h"
#include "hwmon/fan_model.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/run_state.h"
#include "setupui/theme.h"

namespace foyer {
namespace {

using namespace theme;

struct FanEntry {
    uint32_t fanId;
    uint16_t name;
};
constexpr FanEntry kFans[] = {
    {14, str::kFanListCpu},
    {15, str::kFanListChassis1},
    {16, str::kFanListChassis2},
    {17, str::kFanListChassis3},
};

struct ProfileEntry {
    FanProfileKind kind;
    uint16_t name;
};
constexpr ProfileEntry kProfiles[] = {
    {FanProfileKind::Standard, str::kFanStandard}, {FanProfileKind::Silent, str::kFanSilent},
    {FanProfileKind::Turbo, str::kFanTurbo},       {FanProfileKind::FullSpeed, str::kFanFullSpeed},
    {FanProfileKind::Manual, str::kFanManual},
};

void ExitFanControlPage();
void OptimizeAllFans();
void DriveTypeChanged(ModelNode&, WidgetAction& action);
void EditorChanged();
void ApplyCurve();
void UndoCurve();

enum : ItemId { kFanList = 1, kProfileRow, kCurveEditor, kDriveTypeRow, kDriveTypeSwitch, kUndo, kApply };

// The curve has a fixed point at each end and three that the user drags.
constexpr size_t kEditorPoints = kFanCurvePoints;
constexpr int kPointSize = 21;
constexpr Style kCurvePoint = {Size(kPointSize, kPointSize), DrawFrameFill(true),
                               DrawFrameBorder(true),        FrameFill(0xFFFF0000),
                               FrameBorder(kWhite),          HoverFrameFill(0xFFFF5A5A),
                               FocusFrameFill(0xFFFF5A5A),   HoverFocusFrameFill(0xFFFF5A5A)};

constexpr Style kSelector = {Like(kFlatButton),
                             Size(128, 29),
                             FontSize(18),
                             TextX(10),
                             FocusColour(kWhite),
                             HoverColour(kAccent),
                             FocusBackground(0xCC1CECFE),
                             HoverFocusColour(kWhite)};
constexpr Style kProfileButton = {Like(kDialogButton), Size(110, 40), FontSize(14), HoverColour(kAccent)};
constexpr Style kActionButton = {Like(kDialogButton), FontSize(14)};

SettingValue DriveTypeValue();

// clang-format off
constexpr PageTableRow kPage[] = {
    {0, Dialog().OnCancel(ExitFanControlPage), {Like(kFullScreen)}},
    {1, Image(),                               {Like(kDimLayer)}},
    {1, Image(),                               {Bounds(0, 94, 1024, 610), Background(kBand)}},
    {1, Label(str::kFanControl),               {Like(kDialogTitle), Position(130, 110), Width(300)}},
    {1, Panel(),                               {Bounds(133, 180, 128, 360)}},
    {2, Button(str::kFanOptimizeAll, OptimizeAllFans), {Like(kSelector), Width(128), Height(30)}},
    {2, Image(),                               {Bounds(0, 38, 128, 1), Background(0xFF777777)}},
    {2, Column(),                              {Bounds(0, 46, 128, 300), Spacing(4), SingleSelection()}, kFanList},
    {1, Image(),                               {Bounds(269, 180, 4, 380), Background(kHairline)}},
    {1, Panel(),                               {Bounds(331, 180, 496, 37)}, kDriveTypeRow},
    {2, Toggle(DriveTypeValue, DriveTypeChanged), {Like(kSwitch), Position(303, 8)}, kDriveTypeSwitch},
    {1, Widget(WidgetKind::FanCurve).OnActivate(EditorChanged),
                                               {Bounds(325, 230, kFanGraphWidth + 20, kFanGraphHeight + 20),
                                                PlotOffsetX(10), PlotOffsetY(10), Background(kGround)}, kCurveEditor},
    {1, Row(),                                 {Bounds(289, 540, 700, 48), ColumnSpacing(12)}, kProfileRow},
    {1, Button(str::kFanUndo, UndoCurve),       {Like(kActionButton), Position(299, 620)}, kUndo},
    {1, Button(str::kFanApply, ApplyCurve),     {Like(kActionButton), Position(623, 620)}, kApply},
    {1, Button(str::kExitEsc, ExitFanControlPage), {Like(kActionButton), Position(765, 620)}},
};
// clang-format on

struct FanPage {
    Ref<ModelNode> root;
    size_t fan = 0;  // of kFans
    FanCurveRecord shown{};
    bool edited = false;  // the manual curve's points differ from the saved ones
};

FanPage& Page() {
    return RunState<FanPage>();
}

const FanCurveRecord& CurrentRecord() {
    return *CurrentFanRecord(kFans[Page().fan].fanId);
}

SettingValue DriveTypeValue() {
    return CurrentRecord().driveType == static_cast<uint32_t>(FanDriveType::Type0);
}

CFanCurveContainer* Editor() {
    ModelNode* node = Page().root ? FindModelNode(*Page().root, kCurveEditor) : nullptr;
    return node ? node->WidgetAs<CFanCurveContainer>() : nullptr;
}

// The manual curve as the editor's points have it, in degrees and duties.
FanCurve EditedCurve() {
    CFanCurveContainer* editor = Editor();
    return editor ? GraphToFanCurve(editor->Points()) : CurrentRecord().manual;
}

WidgetState PendingEditState() {
    return Page().edited ? WidgetState::Normal : WidgetState::Disabled;
}

// The editor shows the record's curve of its profile, in the graph's pixels.
void ShowCurrentFan() {
    FanPage& page = Page();
    page.shown = CurrentRecord();
    for (FanCurve* curve :
         {&page.shown.standard, &page.shown.turbo, &page.shown.silent, &page.shown.fullSpeed, &page.shown.manual}) {
        *curve = ScaleFanCurveToGraph(*curve, kFanGraphWidth, kFanGraphHeight);
    }
    const bool drivable = CurrentRecord().driveType != static_cast<uint32_t>(FanDriveType::NeverProgrammed);
    FindModelNode(*page.root, kDriveTypeRow)->SetDormant(!drivable);
    UpdateNodes(*page.root);
    if (CFanCurveContainer* editor = Editor()) {
        editor->SetRecord(page.shown);
        editor->SetMode(page.shown.profile);
        editor->MovePoints(page.shown.manual);
    }
    page.edited = false;
    UpdateNodes(*page.root);
}

void Program(FanProfileKind kind, const FanCurve& manual) {
    const FanCurveRecord& record = CurrentRecord();
    ApplyFanProfile(record.fanId, kind, manual, FanDriveType{record.driveType}, record.stopEnabled);
    ShowCurrentFan();
    if (IsJyxPageShown()) ReloadJyxPage();
}

// Choosing a profile drops an edit that was not applied.
void ApplyProfile(FanProfileKind kind) {
    Program(kind, CurrentRecord().manual);
}

// At the end of each drag: Undo and Apply are offered while the curve differs from the saved one.
void EditorChanged() {
    CFanCurveContainer* editor = Editor();
    if (!editor) return;
    const FanCurve saved = GraphToFanCurve(editor->Record().manual);
    const FanCurve live = EditedCurve();
    Page().edited =
        !std::ranges::equal(saved.temperatures, live.temperatures) || !std::ranges::equal(saved.duties, live.duties);
    UpdateNodes(*Page().root);
}

void ApplyCurve() {
    CFanCurveContainer* editor = Editor();
    if (!editor || editor->Mode() != FanProfileKind::Manual) return;
    editor->SavePoints();
    Program(FanProfileKind::Manual, EditedCurve());
}

void UndoCurve() {
    CFanCurveContainer* editor = Editor();
    if (!editor) return;
    editor->RestorePoints();
    Page().edited = false;
    UpdateNodes(*Page().root);
}

void SelectFan(size_t fan) {
    Page().fan = fan;
    ShowCurrentFan();
}

void DriveTypeChanged(ModelNode&, WidgetAction& action) {
    const bool type0 = std::get_if<bool>(&action.value) && std::get<bool>(action.value);
    const FanCurveRecord& record = CurrentRecord();
    SelectFanDriveType(record.fanId, type0 ? FanDriveType::Type0 : FanDriveType::Type1);
    ApplyProfile(CurrentRecord().profile);
}

void OptimizeAllFans() {
    EFI_HANDLE handle = nullptr;
    InstallInterface(handle, kTuneAllFansRequestGuid, nullptr);
    LoadFanCurveModel();
    ShowCurrentFan();
}

void ExitFanControlPage() {
    ShowReturnPage();
}

Ref<ModelNode> BuildFanControlPage() {
    Ref<ModelNode> root = BuildPage(kPage);
    ModelNode& list = *FindModelNode(*root, kFanList);
    for (size_t i = 0; i < std::min(std::size(kFans), ControlledFanCount()); ++i) {
        list.Add(Button(kFans[i].name), kSelector).OnActivate([i] { SelectFan(i); });
    }
    ModelNode& editor = *FindModelNode(*root, kCurveEditor);
    for (size_t i = 0; i < kEditorPoints; ++i) editor.Add(Button(0), kCurvePoint);
    for (const ItemId pending : {kUndo, kApply}) FindModelNode(*root, pending)->Descriptor().state = PendingEditState;
    ModelNode& profiles = *FindModelNode(*root, kProfileRow);
    for (const ProfileEntry& profile : kProfiles) {
        profiles.Add(Button(profile.name), kProfileButton).OnActivate([kind = profile.kind] { ApplyProfile(kind); });
    }
    return root;
}

}  // namespace

void OpenFanControlPage() {
    if (!IsJyxPageShown() && !IsAdvancedViewShown()) return;
    LoadFanCurveModel();
    FanPage& page = Page();
    page.root = BuildFanControlPage();
    page.fan = 0;
    ShowPageNode(*page.root);
    FocusNode(*FindModelNode(*page.root, kFanList));
    ShowCurrentFan();
}

}  // namespace foyer
