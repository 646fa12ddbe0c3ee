#include "setupui/pages/fan_control_page.h"

#include <array>

#include "base/protocol.h"
#include "engine/format.h"
#include "engine/hii/strings.h"
#include "foyer/fan_settings.h"
#include "generated/images.h"
#include "generated/strings.h"
#include "gui/widgets/controls/fan_curve_editor.h"
#include "hwmon/fan_model.h"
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

// Along the rail; Manual last.
struct ProfileEntry {
    FanProfileKind kind;
    uint16_t name;
    int x;  // in the profile row, over the rail's marks
};
constexpr ProfileEntry kProfiles[] = {
    {FanProfileKind::Standard, str::kFanStandard, 0}, {FanProfileKind::Silent, str::kFanSilent, 83},
    {FanProfileKind::Turbo, str::kFanTurbo, 168},     {FanProfileKind::FullSpeed, str::kFanFullSpeed, 253},
    {FanProfileKind::Manual, str::kFanManual, 338},
};
constexpr int kProfileButtonY = 11;
constexpr int kButtonRowY = 19;  // of Undo, Apply and Exit in their row

void ExitFanControlPage();
void OptimizeAllFans();
void DriveTypeSwitchChanged(ModelNode&, WidgetAction& action);
void FanStopButtonClicked();
void ApplyButtonClicked();
void UndoFanCurve();

enum : ItemId {
    kFanList = 1,
    kGraph,
    kGraphDimmed,
    kEditors,
    kDriveTypeRow,
    kDriveTypeSwitch,
    kProfileRow,
    kStopButton,
    kStopLabel,
    kUndo,
    kApply,
};

constexpr int kPointSize = 21;
constexpr Style kCurvePoint = {Size(kPointSize, kPointSize), ImageId(art::kFanPoint), HoverImageId(art::kFanPointHover),
                               FocusImageId(art::kFanPointLit)};
constexpr Style kEditorLook = {Bounds(0, 0, kFanGraphWidth + 20, kFanGraphHeight + 20), PlotOffsetX(10),
                               PlotOffsetY(10)};

constexpr Style kSelector = {
    Like(kFlatButton),       Size(128, 29),       FontSize(18),         TextX(10),
    TextColour(kWhite),      FocusColour(kWhite), HoverColour(kAccent), FocusBackground(kDialogFocus),
    HoverFocusColour(kWhite)};
// Under the pointer only the knob lights; the text keeps its colour.
constexpr Colour kProfileHighlight = 0x801CECFE;
constexpr Style kProfileButton = {Size(80, 47),
                                  FontSize(14),
                                  Like(kCentredText),
                                  TextAlignVertical(TextPlacement::End),
                                  TextColour(kWhite),
                                  FocusColour(kAccent),
                                  DisabledColour(kDialogDisabled),
                                  SelectedColour(kProfileHighlight),
                                  IconSide(IconPlacement::Above),
                                  IconSize(22),
                                  IconId(art::kProfileKnob),
                                  FocusIconId(art::kProfileKnobLit),
                                  HoverIconId(art::kProfileKnobHover),
                                  HoverFocusIconId(art::kProfileKnobLit),
                                  ButtonWidth(80),
                                  ActivateOnFocus()};
constexpr Style kActionButton = {Like(kDialogButton), FontSize(14)};
// Its icon stays white with the text when it has the focus, and lights with it under the pointer. The icon takes the
// place of the selectors' indent.
constexpr Style kOptimizeAll = {Like(kSelector),
                                Size(128, 30),
                                TextX(0),
                                FaceAutoSize(),
                                ButtonWidth(128),
                                IconSide(IconPlacement::Left),
                                IconSize(18),
                                IconId(art::kFanOptimize),
                                FocusIconId(art::kFanOptimize),
                                HoverIconId(art::kFanOptimizeLit),
                                HoverFocusIconId(art::kFanOptimize)};

// A picture and no text: a button shows its icon only when it is told on which side of the text.
constexpr Style kStopSwitch = {Like(kFlatButton), Bounds(480, 40, 18, 18), IconSize(18), IconSide(IconPlacement::Left)};

SettingValue DriveTypeValue();

// clang-format off
constexpr PageTableRow kPage[] = {
    {0, Dialog().OnCancel(ExitFanControlPage), {Like(kFullScreen), Wrap(WrapMode::TabCycles)}},
    {1, Image(),                               {Like(kDimLayer)}},
    {1, Image(),                               {Bounds(0, 94, 1024, 610), Background(kBand)}},
    {1, Label(str::kFanControl),               {Like(kDialogTitle), Position(130, 100), Width(200), FontSize(18)}},
    {1, Label(str::kFanHelp),                  {Like(kDialogText), Position(130, 125), Width(761), FontSize(16)}},
    {1, Image(),                               {Bounds(304, 233, 546, 289), ImageId(art::kFanGraph)}, kGraph},
    {1, Image(),                               {Bounds(304, 233, 546, 289), ImageId(art::kFanGraphDim)}, kGraphDimmed},
    {1, Panel(),                               {Bounds(133, 239, 128, 332)}},
    {2, Button(str::kFanOptimizeAll, OptimizeAllFans), {Like(kOptimizeAll)}},
    // A separator draws its line across its middle.
    {2, Separator(),                           {Bounds(0, 35, 128, 10), TextColour(kDialogRule)}},
    {2, Column(),                              {Bounds(0, 45, 128, 332), Spacing(4), SingleSelection()}, kFanList},
    {1, Image(),                               {Bounds(269, 230, 4, 390), ImageId(art::kFanDivider)}},
    {1, Panel(),                               {Bounds(331, 197, 496, 37)}, kDriveTypeRow},
    {2, Toggle(DriveTypeValue, DriveTypeSwitchChanged),
                                               {Like(kSwitch), Bounds(303, 8, 188, 25), TextColour(kWhite),
                                                FocusColour(kWhite), HoverColour(kAccent),
                                                DisabledColour(kDialogDisabled), ToggleTexts(ToggleMode::PwmDc)},
                                               kDriveTypeSwitch},
    {1, Panel(),                               {Bounds(325, 244, kFanGraphWidth + 20, kFanGraphHeight + 20)}, kEditors},
    // Up and Down go between the profile row and the buttons' row.
    {1, Panel(),                               {Bounds(285, 555, 739, 149), Wrap(WrapMode::Always)}},
    {2, Panel(),                               {Bounds(4, 4, 700, 85), SingleSelection(), Wrap(WrapMode::TopRow)},
                                               kProfileRow},
    {3, Image(),                               {Bounds(39, 17, 341, 15), ImageId(art::kProfileTrack)}},
    // The stop switch stands in the profile row, but outside its selection, which marks the profile in force.
    {2, Button().OnActivate(FanStopButtonClicked), {Like(kStopSwitch)}, kStopButton},
    {2, Label(str::kFanOff),                   {Like(kDialogText), Position(508, 40), Width(120), FontSize(14)},
                                               kStopLabel},
    {2, Panel(),                               {Bounds(4, 85, 711, 64), Wrap(WrapMode::BottomRow)}},
    {3, Button(str::kFanUndo, UndoFanCurve),        {Like(kActionButton), Position(14, kButtonRowY)}, kUndo},
    {3, Button(str::kFanApply, ApplyButtonClicked), {Like(kActionButton), Position(338, kButtonRowY)}, kApply},
    {3, Button(str::kExitEsc, ExitFanControlPage),  {Like(kActionButton), Position(476, kButtonRowY)}},
};
// clang-format on

// Each fan has its own editor, so that an edit not yet applied waits while another fan is shown.
struct FanEditor {
    Ref<ModelNode> node;
    uint32_t fanId = 0;
};

struct FanPage {
    Ref<ModelNode> root;
    std::vector<FanEditor> editors;
    std::vector<Ref<ModelNode>> profiles;   // as in kProfiles
    std::vector<Ref<ModelNode>> selectors;  // as in kFans
    size_t fan = 0;                         // of kFans and of the editors
    bool edited = false;                    // the current editor's points differ from its saved ones
    bool dimmed = false;                    // while the focus is in the fan list
};

FanPage& Page() {
    return RunState<FanPage>();
}

ModelNode& Node(ItemId id) {
    return *FindModelNode(*Page().root, id);
}

uint32_t CurrentFanId() {
    return kFans[Page().fan].fanId;
}

const FanCurveRecord& CurrentRecord() {
    return *CurrentFanRecord(CurrentFanId());
}

CFanCurveContainer* EditorOf(size_t fan) {
    return fan < Page().editors.size() ? Page().editors[fan].node->WidgetAs<CFanCurveContainer>() : nullptr;
}

CFanCurveContainer* Editor() {
    return EditorOf(Page().fan);
}

SettingValue DriveTypeValue() {
    const CFanCurveContainer* editor = Editor();
    return (editor ? editor->DriveType() : CurrentRecord().driveType) == static_cast<uint32_t>(FanDriveType::Type0);
}

FanCurveRecord ScaleFanRecordToGraph(FanCurveRecord record) {
    for (FanCurve* curve : {&record.standard, &record.turbo, &record.silent, &record.fullSpeed, &record.manual}) {
        *curve = ScaleFanCurveToGraph(*curve, kFanGraphWidth, kFanGraphHeight);
    }
    return record;
}

// The stored user curve kept above the fan's calibrated minimum, and ending at full duty.
FanCurveRecord PreparedRecord(uint32_t fanId) {
    FanCurveRecord record = *CurrentFanRecord(fanId);
    for (uint32_t& temperature : record.manual.temperatures)
        temperature = std::max(temperature, record.minimumTemperature);
    for (uint32_t& duty : record.manual.duties) duty = std::max(duty, record.minimumDuty);
    record.manual.duties[kFanCurvePoints - 1] = kFullDuty;
    return ScaleFanRecordToGraph(record);
}

bool IsFanCurveEdited(const CFanCurveContainer& editor) {
    const FanCurve saved = GraphToFanCurve(editor.Record().manual);
    const FanCurve live = GraphToFanCurve(editor.GetFanCurvePoints());
    return !std::ranges::equal(saved.temperatures, live.temperatures) || !std::ranges::equal(saved.duties, live.duties);
}

bool OffersStop() {
    const CFanCurveContainer* editor = Editor();
    return editor && editor->Record().stopOption != 0;
}

bool InManualMode() {
    const CFanCurveContainer* editor = Editor();
    return editor && editor->Mode() == FanProfileKind::Manual;
}

ModelNode& ProfileButton(FanProfileKind kind) {
    for (size_t i = 0; i < std::size(kProfiles); ++i) {
        if (kProfiles[i].kind == kind) return *Page().profiles[i];
    }
    return *Page().profiles.front();
}

// The widgets' own flags: the profile in force looks selected, and the page looks greyed while a fan is being chosen.
void ShowMarks() {
    FanPage& page = Page();
    const FanProfileKind mode = Editor() ? Editor()->Mode() : CurrentRecord().profile;
    for (size_t i = 0; i < page.profiles.size(); ++i) {
        CWidget* widget = page.profiles[i]->GetWidget();
        if (!widget) continue;
        widget->GetView()->SetSelected(kProfiles[i].kind == mode);
        widget->SetPressed(page.dimmed);
        widget->GetView()->SetPointerTarget(!page.dimmed);
        widget->UpdateAppearance();
    }
    for (size_t i = 0; i < page.selectors.size(); ++i) {
        if (CWidget* widget = page.selectors[i]->GetWidget()) {
            widget->GetView()->SetSelected(i == page.fan);
            widget->UpdateAppearance();
        }
    }
    for (const ItemId id : {kDriveTypeSwitch, kUndo, kApply}) {
        if (CWidget* widget = Node(id).GetWidget()) {
            widget->SetPressed(page.dimmed);
            widget->GetView()->SetPointerTarget(!page.dimmed);
            widget->UpdateAppearance();
        }
    }
    if (CFanCurveContainer* editor = Editor()) {
        for (const Ref<CView>& point : editor->GetContentView()->Children()) point->SetPointerTarget(!page.dimmed);
    }
    Node(kGraph).SetDormant(page.dimmed);
    Node(kGraphDimmed).SetDormant(!page.dimmed);
}

void Refresh() {
    UpdateNodes(*Page().root);
    ShowMarks();
}

WidgetState PendingEditState() {
    return Page().edited && !Page().dimmed ? WidgetState::Normal : WidgetState::Disabled;
}

// In Manual the points between the two ends grey with the rest of the page while a fan is being chosen.
WidgetState CurvePointState() {
    return InManualMode() && Page().dimmed ? WidgetState::Disabled : WidgetState::Normal;
}

// Undo and Apply are offered while the curve differs from the saved one.
void SetApplyUndoDisabled(bool disabled) {
    Page().edited = !disabled;
    Refresh();
}

// The stop switch is offered for the chassis fans whose drive type allows it, and can be changed in Manual only.
WidgetState StopState() {
    if (!OffersStop()) return WidgetState::Hidden;
    return InManualMode() && !Page().dimmed ? WidgetState::Normal : WidgetState::Disabled;
}

void UpdateFanStopControls() {
    const CFanCurveContainer* editor = Editor();
    const bool on = editor && editor->StopEnabled();
    const bool dim = StopState() != WidgetState::Normal;
    // Disabled, the switch keeps its plain picture; only the label beside it greys.
    const ImageRef icon = on ? art::kFanStopOn : art::kFanStopOff;
    const ImageRef lit = dim ? icon : on ? art::kFanStopOnLit : art::kFanStopOffLit;
    Node(kStopButton)
        .Restyle({IconId(icon), FocusIconId(lit), HoverIconId(lit), HoverFocusIconId(lit), DisabledIconId(icon)});
}

void ShowDriveTypeSwitch() {
    const CFanCurveContainer* editor = Editor();
    const bool drivable = editor && editor->DriveType() != static_cast<uint32_t>(FanDriveType::NeverProgrammed);
    Node(kDriveTypeRow).SetDormant(!drivable);
    Node(kDriveTypeSwitch).MarkDirty(DirtyLevel::Value);
}

void ShowEditor(size_t fan) {
    FanPage& page = Page();
    page.fan = fan;
    for (size_t i = 0; i < page.editors.size(); ++i) page.editors[i].node->SetDormant(i != fan);
    page.edited = Editor() && Editor()->Mode() == FanProfileKind::Manual && IsFanCurveEdited(*Editor());
    ShowDriveTypeSwitch();
    UpdateFanStopControls();
    Refresh();
}

void FocusModeButton() {
    if (const CFanCurveContainer* editor = Editor()) FocusNode(ProfileButton(editor->Mode()));
    ShowMarks();
}

// What the editor shows is what the fan runs: every choice goes to the chip at once.
void ApplyCurrentFanCurve() {
    CFanCurveContainer* editor = Editor();
    if (!editor) return;
    ApplyFanProfile(CurrentFanId(), editor->Mode(), GraphToFanCurve(editor->GetFanCurvePoints()),
                    FanDriveType{editor->DriveType()}, editor->StopEnabled());
    RefreshFanPreviewCurves();
}

// Choosing Manual starts again from the stored user curve; any profile drops an edit that was not applied.
void ProfileButtonClicked(FanProfileKind kind) {
    CFanCurveContainer* editor = Editor();
    if (!editor) return;
    if (kind == FanProfileKind::Manual) {
        SelectFanDriveType(CurrentFanId(), FanDriveType{editor->DriveType()});
        editor->MovePoints(ScaleFanRecordToGraph(CurrentRecord()).manual);
    }
    editor->SetFanCurveMode(kind);
    UpdateFanStopControls();
    ApplyCurrentFanCurve();
    SetApplyUndoDisabled(kind != FanProfileKind::Manual || !IsFanCurveEdited(*editor));
}

// At the end of each drag or key move.
void FanEditorChanged() {
    if (CFanCurveContainer* editor = Editor()) SetApplyUndoDisabled(!IsFanCurveEdited(*editor));
}

void ApplyButtonClicked() {
    CFanCurveContainer* editor = Editor();
    if (!editor) return;
    if (editor->Mode() == FanProfileKind::Manual) editor->SaveCurvePoints();
    ApplyCurrentFanCurve();
    FocusModeButton();
    SetApplyUndoDisabled(true);
}

void UndoFanCurve() {
    CFanCurveContainer* editor = Editor();
    if (!editor) return;
    editor->RestoreCurvePoints();
    FocusModeButton();
    SetApplyUndoDisabled(true);
}

void FanStopButtonClicked() {
    CFanCurveContainer* editor = Editor();
    if (!editor || StopState() != WidgetState::Normal) return;
    editor->SetStopEnabled(!editor->StopEnabled());
    editor->SetModified();
    UpdateFanStopControls();
    SetApplyUndoDisabled(false);
}

void DriveTypeSwitchChanged(ModelNode&, WidgetAction& action) {
    CFanCurveContainer* editor = Editor();
    if (!editor) return;
    const bool type0 = std::get_if<bool>(&action.value) && std::get<bool>(action.value);
    const FanDriveType drive = type0 ? FanDriveType::Type0 : FanDriveType::Type1;
    SelectFanDriveType(CurrentFanId(), drive);
    const FanProfileKind mode = editor->Mode();
    editor->SetRecord(PreparedRecord(CurrentFanId()));
    editor->SetDriveType(static_cast<uint32_t>(drive));
    if (type0) editor->SetStopEnabled(false);
    editor->SetFanCurveMode(FanProfileKind::Manual);
    editor->RestoreCurvePoints();
    editor->SetFanCurveMode(mode);
    ShowDriveTypeSwitch();
    UpdateFanStopControls();
    ApplyButtonClicked();
}

// While the keyboard walks the fan list the rest of the page is greyed; choosing a fan brings it back.
void SetFanPageControlsDisabled(bool disabled) {
    Page().dimmed = disabled;
    UpdateFanStopControls();
    Refresh();
}

// Leaving the list does not offer Apply by itself: it stays offered only while there is an edit to apply.
void FanFocusChanged(ModelNode&, WidgetAction& action) {
    SetFanPageControlsDisabled(action.event == WidgetEvent::FocusGained);
}

void FanSelectButtonCallback(size_t fan) {
    ShowEditor(fan);
    Page().dimmed = false;
    FocusModeButton();
    UpdateFanStopControls();
    Refresh();
}

// Each editor shows its fan's record as it is now.
void LoadEditors() {
    for (size_t i = 0; i < Page().editors.size(); ++i) {
        CFanCurveContainer* editor = EditorOf(i);
        if (!editor) continue;
        const uint32_t fanId = Page().editors[i].fanId;
        const FanCurveRecord& record = *CurrentFanRecord(fanId);
        editor->SetRecord(PreparedRecord(fanId));
        editor->SetFanCurveMode(FanProfileKind::Manual);
        editor->RestoreCurvePoints();
        editor->SetFanCurveMode(record.profile);
        editor->SetStopEnabled(record.stopEnabled != 0);
        editor->SetTipText(
            [](int temperature, int percent) { return Format(OwnString(str::kFanPointTip), temperature, percent); });
    }
}

void OptimizeAllFans() {
    EFI_HANDLE handle = nullptr;
    InstallInterface(handle, kTuneAllFansRequestGuid, nullptr);
    LoadFanCurveModel();
    RefreshFanPreviewCurves();
    LoadEditors();
    ShowEditor(Page().fan);
    FocusModeButton();
}

// A form page of fan settings behind the page shows what was chosen here.
void ExitFanControlPage() {
    if (ModelNode* page = ReturnPage()) ReloadModelValues(*page);
    ShowReturnPage();
}

Ref<ModelNode> BuildFanPageModel() {
    return BuildPage(kPage);
}

Ref<ModelNode> BuildFanControlPage() {
    FanPage& page = Page();
    page.root = BuildFanPageModel();
    page.editors.clear();
    page.profiles.clear();
    page.selectors.clear();
    const size_t fans = std::min(std::size(kFans), ControlledFanCount());
    ModelNode& list = Node(kFanList);
    ModelNode& editors = Node(kEditors);
    for (size_t i = 0; i < fans; ++i) {
        ModelNode& selector = list.Add(Button(kFans[i].name), kSelector)
                                  .OnActivate([i] { FanSelectButtonCallback(i); })
                                  .On(WidgetEvent::FocusGained, FanFocusChanged)
                                  .On(WidgetEvent::FocusLost, FanFocusChanged);
        page.selectors.push_back(&selector);
        ModelNode& editor = editors.Add(Widget(WidgetKind::FanCurve).OnActivate(FanEditorChanged), kEditorLook);
        for (size_t point = 0; point < kFanCurvePoints; ++point) {
            ModelNode& node = editor.Add(Button(0), kCurvePoint);
            if (point > 0 && point + 1 < kFanCurvePoints) node.BindState(CurvePointState);
        }
        page.editors.push_back({&editor, kFans[i].fanId});
    }
    ModelNode& profiles = Node(kProfileRow);
    for (size_t i = 0; i < std::size(kProfiles); ++i) {
        ModelNode& button =
            profiles.Add(Button(kProfiles[i].name), {Like(kProfileButton), Position(kProfiles[i].x, kProfileButtonY)});
        button.OnActivate([kind = kProfiles[i].kind] { ProfileButtonClicked(kind); });
        page.profiles.push_back(&button);
    }
    for (const ItemId pending : {kUndo, kApply}) Node(pending).Descriptor().state = PendingEditState;
    Node(kStopButton).Descriptor().state = StopState;
    Node(kStopLabel).Descriptor().state = StopState;
    return page.root;
}

}  // namespace

void OpenFanControlPage() {
    LoadFanCurveModel();
    FanPage& page = Page();
    page.fan = 0;
    page.dimmed = false;
    ShowPageNode(*BuildFanControlPage());
    LoadEditors();
    ShowEditor(0);
    FocusModeButton();
}

}  // namespace foyer
