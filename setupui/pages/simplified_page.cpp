/*
 * Builds the main page from the table kPage and keeps it current, driven by a timer, the user's
 * clicks and the functions at the end. ShowJyxPage builds the tree the first time and refreshes it
 * at later showings; while the page is up, RefreshJyxPage reads one sensor at a time. The state
 * sits in one JyxPage record reached through Page(), and Node() finds nodes by id, so the tree has
 * to exist before the helpers run. A chosen performance mode and boot order are held back while
 * the page is shown; LeaveJyxPage applies them before the advanced view returns.
 */
#include "setupui/pages/simplified_page.h"

#include <array>

#include "base/protocol.h"
#include "boot/options/boot_entries.h"
#include "engine/hii/strings.h"
#include "engine/options/records.h"
#include "engine/ports.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "foyer/memory_profile.h"
#include "gui/widgets/containers/drag_reorder.h"
#include "gui/widgets/controls/fan_spinner.h"
#include "gui/widgets/controls/image_buttons.h"
#include "gui/widgets/controls/line_graph.h"
#include "hwmon/board_info.h"
#include "hwmon/fan_model.h"
#include "hwmon/performance_mode.h"
#include "setupui/actions/hot_keys.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/advanced/form_navigation.h"
#include "setupui/advanced/shell.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/pages/boot_menu_page.h"
#include "setupui/pages/boot_order.h"
#include "setupui/pages/fan_control_page.h"
#include "setupui/run_state.h"
#include "setupui/services.h"

namespace foyer {
namespace {

using namespace theme;

// Declared ahead of their bodies because kPage takes them as timer, click and value callbacks,
// while the bodies come after the table. OnBootListItem is attached later, to the entries that
// BuildBootPriorityList adds.
void RefreshJyxPage();
void NextPerformanceMode(ModelNode& node);
void PreviousPerformanceMode(ModelNode& node);
void ToggleBootListSize(ModelNode& button);
void KeepBootOrder(ModelNode&, WidgetAction& action);
void OnBootListItem(ModelNode& entry);
SettingValue MemoryProfileIndex();
WidgetOptions MemoryProfileOptions();
void OnMemoryProfileChange(ModelNode& combo, WidgetAction& action);

// Ids given to nodes in kPage so that Node can find them once the tree is built. An id used by the
// code below has to stay in the table, as Node counts on finding it.
enum : ItemId {
    kLogoImage = 0x100,
    kBoardModel,
    kProcessor,
    kSpeed,
    kMemory,
    kTemperatureBox,
    kTemperatureGraph,
    kTemperatureValue,
    kVoltageBox,
    kVoltageValue,
    kBoardTemperatureValue,
    kSlots,
    kPorts,
    kFanRows,
    kFanPreview,
    kTuningPanel,
    kModeDial,
    kModeSign,
    kModeName,
    kBootPanel,
    kBootList,
    kMemoryProfile,
    kMemoryProfileName,
};

// The sensors are read one a tick, in this order; the first five are the fans.
struct Reading {
    BoardInfoItem item;
    // Zero where kPage already holds the caption; for the fans AddFanRows makes a label from it.
    uint16_t label;
    // Left at kNoItemId for the fans, whose value labels AddFanRows creates as it goes; the other
    // readings name a label that stands in kPage.
    ItemId value = kNoItemId;
};
// The positions serve as indexes into both JyxPage::readings and JyxPage::fans, so the fans have
// to stay in front. Index 4 is the pump in either list, while index 5, the core voltage, has no
// fan behind it.
constexpr Reading kReadings[] = {
    {BoardInfoItem::CpuFan, str::kCpuFan},
    {BoardInfoItem::Chassis1Fan, str::kChassis1Fan},
    {BoardInfoItem::Chassis2Fan, str::kChassis2Fan},
    {BoardInfoItem::Chassis3Fan, str::kChassis3Fan},
    {BoardInfoItem::Pump, str::kAioPump},
    {BoardInfoItem::CoreVoltage, 0, kVoltageValue},
    {BoardInfoItem::BoardTemperature, 0, kBoardTemperatureValue},
};
// Has to change together with the number of fans at the head of kReadings. A larger value would
// give the core voltage a fan row; a smaller one would look up a fan's label under kNoItemId.
constexpr size_t kFanReadings = 5;
constexpr ItemId kBootEntries = 47228;  // and the entry's device type
constexpr uint8_t kSataRaid = 1;        // "SATA Mode" in "Setup"

constexpr Colour kPowerSavingColour = 0xFF6CE55A, kNormalColour = 0xFFFFFFFF, kOptimalColour = 0xFFFF0037;

struct ModeLook {
    uint16_t name;
    Colour colour;
    ImageRef dial;
    ImageRef sign;
};
// Indexed by the number of the performance mode, so the rows must keep the order of
// PerformanceMode. StepPerformanceMode also counts on "Customized" being the last.
constexpr ModeLook kModeLooks[kPerformanceModeCount] = {
    {str::kModePowerSaving, kPowerSavingColour, art::kModeDialPowerSaving, art::kModeSignPowerSaving},
    {str::kModeNormal, kNormalColour, art::kModeDialNormal, art::kModeSignNormal},
    {str::kModeOptimal, kOptimalColour, art::kModeDialOptimal, art::kModeSignOptimal},
    {str::kModeCustomized, kAccent, art::kModeDialCustomized, art::kModeSignCustomized},
};

constexpr GraphDescriptor kTemperatureHistory = {.showsCurve = false, .fullScale = 100};
constexpr GraphDescriptor kCurvePreview = {.showsCurve = true, .fullScale = 100};
// The curves take the middle of the graph, with a margin around them.
constexpr int kPreviewWidth = 270;
// The margin works out at (270 - 236) / 2 = 17 on either side and (169 - 143) / 2 = 13 above and
// below, which kPage passes as plot offsets. BuildFanPreviewCurves scales to the inner size.
constexpr int kPreviewHeight = 169;
constexpr int kPreviewCurveWidth = 236;
constexpr int kPreviewCurveHeight = 143;
constexpr int kSlowFanRpm = 1000;
constexpr int kHistoryWidth = 200;  // a sample to each pixel

constexpr Style kBox = {Background(kPanel)};
constexpr Style kBoxTitle = {Like(kBodyText), FontSize(15), FontFamily(kMediumFontGuid), TextColour(kAccent)};
constexpr Style kInfoText = {Like(kBodyText), FontSize(13), TextColour(kSecondaryText)};
constexpr Style kValueText = {Like(kBodyText), FontSize(17), TextColour(kText)};
constexpr Style kScaleText = {Like(kBodyText), FontSize(12), Width(97), FitHeight()};
constexpr Style kListText = {Like(kBodyText), FontSize(13), SingleLine()};
constexpr Style kArrow = {Like(kFlatButton), Size(25, 25), IconSize(25), IconSide(IconPlacement::Left)};
constexpr Style kBootEntry = {Like(kFlatButton),
                              Size(259, 34),
                              TextX(12),
                              FontSize(13),
                              SingleLine(),
                              Background(kRaised),
                              FocusBackground(kFocusWash),
                              HoverBackground(kHoverWash)};
// The right column: the tuning panel above the boot panel, which "Switch all" stretches over it.
constexpr int kColumnX = 727, kColumnTop = 78, kColumnWidth = 297;
// The panel ends at 78 + 228 = 306, two units above the collapsed boot panel's top at 308.
constexpr int kTuningHeight = 228;

// Both shapes end at the same line, 308 + 311 = 619 and 78 + 541 = 619, where kPage puts the boot
// menu button. Changing one height alone would leave a gap or run under the button.
constexpr StyleEntry BootPanelBounds(bool expanded) {
    return expanded ? Bounds(kColumnX, kColumnTop, kColumnWidth, 541) : Bounds(kColumnX, 308, kColumnWidth, 311);
}

// Placed below the boot panel's title and hint. An entry is 34 high with 4 between, so six fit
// whole in 245 (6 * 38 - 4 = 224) and twelve in 473 (12 * 38 - 4 = 452).
constexpr StyleEntry BootListBounds(bool expanded) {
    return Bounds(13, 66, 271, expanded ? 473 : 245);
}

// Starts collapsed, to match the initial false of bootListExpanded; ToggleBootListSize replaces
// the bounds later.
constexpr Style kBootListLook = {BootListBounds(false), Orientation(ListOrientation::Vertical), Spacing(4)};
constexpr Style kFanRowLook = {Size(340, 34), ColumnSpacing(10)};

// clang-format off
constexpr PageTableRow kPage[] = {
    {0, Panel().OnTimer(RefreshJyxPage), {Like(kFullScreen), TimerTicks(10)}},
    {1, Image(),                          {Like(kBackdrop)}},
    {1, Image(),                          {Like(kLogo)}, kLogoImage},
    {1, Image(),                          {Like(kTitle), ImageId(art::kTitleJyx)}},

    {1, Panel(),                          {Bounds(0, 0, 1024, 90), Wrap(WrapMode::Always)}},
    {2, Panel(),                          {Like(kClockFrame)}},
    {3, kClock,                           {Like(kClockFace)}},
    {2, Image(),                          {Like(kDivider), Position(198, 45)}},
    {2, Image(),                          {Like(kHeaderStrip)}},
    {2, Bar(),                            {Like(kHeaderBar), Position(208, 56), NoWrap()}},
    {3, kLanguageButton,                  {Like(kLanguageLook)}},
    {3, kSearchButton,                    {Like(kSearchLook)}},
    {3, kLightingButton,                  {Like(kLightingLook)}, kLightingButtonId},

    // Information, the processor's temperature and the supplies, side by side. The temperature's box follows the
    // information's rather than covering its right end.
    {1, Panel(),                          {Bounds(0, 78, 726, 128)}},
    {2, Panel(),                          {Bounds(18, 0, 280, 127), Like(kBox)}},
    {3, Label(str::kInformation),         {Like(kBoxTitle), Position(12, 8), Width(256)}},
    {3, Label(),                          {Like(kInfoText), Position(12, 32), Width(262), FontSize(12), SingleLine()},
                                          kBoardModel},
    {3, Label(),                          {Like(kInfoText), Position(12, 50), Width(262)}, kProcessor},
    {3, Label(),                          {Like(kInfoText), Position(12, 84), Width(262)}, kSpeed},
    {3, Label(),                          {Like(kInfoText), Position(12, 102), Width(262)}, kMemory},
    {2, Panel(),                          {Bounds(298, 0, 200, 127), Like(kBox)}, kTemperatureBox},
    {3, Label(str::kCpuTemperature),      {Like(kBoxTitle), Position(12, 8), Width(176)}},
    {3, Widget(WidgetKind::LineGraph),    {Bounds(0, 34, kHistoryWidth, 80), Graph(&kTemperatureHistory),
                                           CurveColour(kAmber)}, kTemperatureGraph},
    {4, Label(),                          {Like(kValueText), Position(100, 50), Width(90), TextAlign(TextPlacement::End)},
                                          kTemperatureValue},
    {2, Panel(),                          {Bounds(508, 0, 218, 127), Like(kBox)}, kVoltageBox},
    {3, Label(str::kCpuVoltage),          {Like(kInfoText), Position(12, 8), Width(194)}},
    {3, Label(),                          {Like(kValueText), Position(12, 28), Width(194)}, kVoltageValue},
    {3, Label(str::kBoardTemperature),    {Like(kInfoText), Position(12, 62), Width(194), FontSize(12), SingleLine()}},
    {3, Label(),                          {Like(kValueText), Position(12, 82), Width(194)}, kBoardTemperatureValue},

    // Memory and storage.
    {1, Panel(),                          {Bounds(0, 207, 726, 229)}},
    {2, Panel(),                          {Bounds(18, 0, 353, 188), Like(kBox)}},
    {3, Label(str::kDramStatus),          {Like(kBoxTitle), Position(12, 8), Width(329)}},
    {3, Column(),                         {Bounds(12, 34, 330, 120), Spacing(8)}, kSlots},
    {2, Panel(),                          {Bounds(371, 0, 353, 188), Like(kBox)}},
    {3, Label(str::kSataInformation),     {Like(kBoxTitle), Position(12, 8), Width(329)}},
    {3, Column(),                         {Bounds(12, 36, 329, 135), Spacing(0)}, kPorts},
    // The profile's line stands at the foot of the memory box; its name follows the list rather than covering it.
    {2, Panel(),                          {Bounds(18, 157, 358, 50)}},
    {3, Label(str::kMemoryProfile),       {Like(kBoxTitle), Bounds(12, 0, 62, 25), FontSize(14),
                                           TextAlignVertical(TextPlacement::Centre)}},
    {3, Choice(WidgetKind::ComboBox, MemoryProfileIndex, MemoryProfileOptions, OnMemoryProfileChange),
                                          {Like(kComboField), Bounds(76, 0, 93, 25), FontSize(12)}, kMemoryProfile},
    {3, Label(),                          {Like(kInfoText), Bounds(175, 0, 178, 25), FontSize(12), SingleLine(),
                                           TextAlignVertical(TextPlacement::Centre)}, kMemoryProfileName},

    // Fans.
    {1, Panel(),                          {Bounds(0, 437, 726, 246), Like(kBox)}},
    {2, Label(str::kFanProfile),          {Like(kBoxTitle), Position(30, 8), Width(340)}},
    {2, Column(),                         {Bounds(18, 36, 358, 195), Spacing(6)}, kFanRows},
    {2, Label(str::kFanPreviewTitle),     {Like(kInfoText), Position(371, 9), Width(270)}},
    {2, Widget(WidgetKind::LineGraph),    {Bounds(371, 29, kPreviewWidth, kPreviewHeight), Graph(&kCurvePreview),
                                           PlotOffsetX((kPreviewWidth - kPreviewCurveWidth) / 2),
                                           PlotOffsetY((kPreviewHeight - kPreviewCurveHeight) / 2),
                                           CurveColour(kAmber), Background(kGround)}, kFanPreview},
    {2, Button(str::kFanPreviewButton, OpenFanControlPage).Tip(str::kFanControlTip),
                                          {Like(kBottomButton), Bounds(386, 201, 135, 33), FrameBorder(kOutline)}},

    // Tuning, boot priority and the boot menu.
    {1, Panel(),                          {Bounds(kColumnX, kColumnTop, kColumnWidth, kTuningHeight), Like(kBox)},
                                          kTuningPanel},
    {2, Label(str::kSystemTuning),        {Like(kBoxTitle), Position(12, 8), Width(261)}},
    {2, Label(str::kSystemTuningText),    {Like(kNoteText), Position(12, 34), Width(261)}},
    {2, Widget(WidgetKind::FadeImageButton).OnActivate(NextPerformanceMode),
                                          {Bounds(11, 94, 50, 50), ImageId(art::kModeSignNormal)}, kModeSign},
    {2, Widget(WidgetKind::FadeImageButton).OnActivate(NextPerformanceMode),
                                          {Bounds(100, 87, 90, 80), ImageId(art::kModeDialNormal)}, kModeDial},
    // The dial's scale, from its red end at the top to its green end at the bottom.
    {2, Label(str::kTuningPerformance),   {Like(kScaleText), Position(196, 94), TextColour(kOptimalColour)}},
    {2, Label(str::kTuningQuiet),         {Like(kScaleText), Position(196, 114), TextColour(kNormalColour)}},
    {2, Label(str::kTuningEnergySaving),  {Like(kScaleText), Position(196, 134), TextColour(kPowerSavingColour)}},
    {2, Button().OnActivate(PreviousPerformanceMode),
                                          {Like(kArrow), Position(55, 176), IconId(art::kArrowLeft),
                                           FocusIconId(art::kArrowLeftLit), HoverIconId(art::kArrowLeftLit)}},
    {2, Button().OnActivate(NextPerformanceMode), {Like(kFlatButton), Bounds(80, 174, 130, 28), Like(kCentredText),
                                           FontSize(16)}, kModeName},
    {2, Button().OnActivate(NextPerformanceMode),
                                          {Like(kArrow), Position(210, 176), IconId(art::kArrowRight),
                                           FocusIconId(art::kArrowRightLit), HoverIconId(art::kArrowRightLit)}},
    {1, Panel(),                          {BootPanelBounds(false), Like(kBox)}, kBootPanel},
    {2, Label(str::kBootPriority),        {Like(kBoxTitle), Position(12, 8), Width(160)}},
    {2, Button(str::kSwitchAll, ToggleBootListSize), {Like(kFlatButton), Bounds(180, 6, 95, 22), FontSize(12)}},
    {2, Label(str::kBootPriorityHint),    {Like(kNoteText), Position(12, 36), Width(261)}},
    {2, Widget(WidgetKind::DragReorderList, SettingValueType::ItemOrder).OnActivate(KeepBootOrder),
                                          {Like(kBootListLook)}, kBootList},
    {1, Button(str::kBootMenuButton, OpenBootMenu), {Like(kBottomButton), Bounds(kColumnX, 619, kColumnWidth, 66),
                                           Background(kPanel)}},

    {1, Row(),                            {Like(kBottomBar)}},
    {2, Button(str::kDefaultButton, HotKeyOptimizedDefaults), {Like(kBottomButton)}},
    {2, Image(),                          {Like(kDivider)}},
    {2, Button(str::kSaveAndExitButton, HotKeySave), {Like(kBottomButton)}},
    {2, Image(),                          {Like(kDivider)}},
    {2, Button(str::kAdvancedModeButton, LeaveJyxPage), {Like(kBottomButton)}},
    {2, Image(),                          {Like(kDivider)}},
    {2, kFaqButton,                       {Like(kBottomButton)}},
};
// clang-format on

struct FanRow {
    BoardInfoItem item;
    Ref<ModelNode> spinner;
    // The speed as last read, which UpdateFanSpinners works from instead of the sensor. It is 0
    // until a first read, so the spinners stand still when the page first comes up.
    uint64_t rpm = 0;
};

// Outlasts a showing: after LeaveJyxPage the tree, the last fan speeds and the flags are still
// here, and ShowJyxPage carries on with them.
struct JyxPage {
    Ref<ModelNode> root;
    // Kept in the order of kReadings, so an index below fans.size() means the same sensor here and
    // in fans.
    std::vector<std::pair<BoardInfoItem, Ref<ModelNode>>> readings;
    std::vector<FanRow> fans;
    // The processor fan's curves in graph pixels, a copy kept apart from the record in the fan
    // model.
    FanCurveRecord preview{};
    // Where the timer's round stands. Leaving the page does not reset it, so the round goes on
    // from the same sensor at the next showing.
    size_t nextReading = 0;
    // Stands until a mode can be read; when GetSystemPerformanceMode gives nothing, the value here
    // is kept.
    uint8_t selectedMode = static_cast<uint8_t>(PerformanceMode::Standard);
    uint8_t modeCount = kPerformanceModeCount;
    std::optional<uint8_t> shownMode;  // whose pictures are on the screen
    // Until this is set, a redraw reads the mode afresh and leaving the page writes none.
    bool modeChosen = false;           // by an arrow or a picture, in this run of setup
    bool bootListExpanded = false;
    bool profileShownDisabled = false;  // after the defaults, until the page is shown again or a profile chosen
};

JyxPage& Page() {
    return RunState<JyxPage>();
}

// Needs a built root and an id that is in the tree, since both are dereferenced at once.
// BuildJyxPage therefore stores the root before it calls a helper that comes through here.
ModelNode& Node(ItemId id) {
    return *FindModelNode(*Page().root, id);
}

// An item that gives no text leaves the label as it was, so the last good reading stays on the
// screen.
void SetItemText(ItemId id, BoardInfoItem item, std::u16string prefix = {}) {
    if (std::optional<std::u16string> text = FormatBoardInfoItem(item)) Node(id).SetText(prefix + *text);
}

// In RAID mode the ports belong to the RAID controller, which lists its drives itself; without "Setup" the mode is not
// known, and no port is listed either.
bool ListsStoragePorts() {
    const std::optional<VariableNumber> setup = FindVariableByName(kSetupVariableName, kSetupVariableGuid);
    uint8_t mode = 0;
    // The tests run in this order so that the cache is read with a number that was found, and the
    // mode is compared after a read that succeeded. A failure at either step means no listing.
    return setup &&
           !EFI_ERROR(ReadVariableCache(*setup, offsetof(SetupVariable, sataRaidMode), AsMutableBytes(mode))) &&
           mode != kSataRaid;
}

// Has to run once for a tree, because it appends rows to the slot and port columns; a second run
// would list them twice. Of the texts set here, the processor's temperature is the one that
// SampleTemperature goes on updating.
void FillInformation() {
    SetItemText(kBoardModel, BoardInfoItem::Model);
    SetItemText(kProcessor, BoardInfoItem::CpuBrand);
    SetItemText(kSpeed, BoardInfoItem::CpuFrequency, OwnString(str::kSpeedPrefix));
    SetItemText(kMemory, BoardInfoItem::MemorySummary, OwnString(str::kMemoryPrefix));
    SetItemText(kTemperatureValue, BoardInfoItem::CpuTemperature);
    ModelNode& slots = Node(kSlots);
    // A slot without a text still gets a label, so the column holds kMemorySlotCount rows whatever
    // is fitted.
    for (size_t slot = 0; slot < kMemorySlotCount; ++slot) {
        slots.Add(Label(), {Like(kListText), Width(330)}).SetText(FormatDimmSlot(slot).value_or(u""));
    }
    // The storage box then keeps its title above an empty column, and the port list is not built
    // at all.
    if (!ListsStoragePorts()) return;
    ModelNode& ports = Node(kPorts);
    BuildStoragePortList();
    for (size_t port = 0; port < kStoragePortCount; ++port) {
        ports.Add(Label(), {Like(kListText), Size(329, 19), FitHeight(false)}).SetText(StoragePortText(port));
    }
}

// Fills readings and fans in step, the fans first and then the readings whose labels are in kPage.
// Like FillInformation it appends: a second run on the same tree would double the rows and the
// entries that the timer goes through.
void AddFanRows() {
    ModelNode& rows = Node(kFanRows);
    for (const Reading& reading : std::span(kReadings).first(kFanReadings)) {
        ModelNode& row = rows.Add(Row(), kFanRowLook);
        ModelNode& spinner = row.Add(Widget(WidgetKind::FanSpinner), {Size(32, 32)});
        row.Add(Label(reading.label), {Like(kInfoText), Size(120, 32), TextAlignVertical(TextPlacement::Centre)});
        ModelNode& value =
            row.Add(Label(), {Like(kValueText), Size(160, 32), TextAlignVertical(TextPlacement::Centre)});
        Page().readings.push_back({reading.item, &value});
        Page().fans.push_back({reading.item, &spinner});
    }
    for (const Reading& reading : std::span(kReadings).subspan(kFanReadings)) {
        Page().readings.push_back({reading.item, &Node(reading.value)});
    }
}

// A turning fan for each that runs; the pump has no blades to turn.
void UpdateFanSpinners(bool spin) {
    for (FanRow& fan : Page().fans) {
        auto* spinner = fan.spinner->WidgetAs<CFanSpinner>();
        // A node without a widget is passed over; its speed stays stored for a later call.
        if (!spinner) continue;
        const bool pump = fan.item == BoardInfoItem::Pump;
        // The pump has its fixed picture at any speed and a fan at 0 has the idle one; a fan that
        // runs is given id 0 instead.
        spinner->SetFixedImage(pump ? art::kSpinnerPump.id : fan.rpm == 0 ? art::kSpinnerIdle.id : 0);
        // 999 rpm is still slow and 1000 is fast. At 0 the class is slow too, but the spinner does
        // not turn then.
        spinner->SetSpeedClass(fan.rpm < kSlowFanRpm ? FanSpeedClass::Slow : FanSpeedClass::Fast);
        // LeaveJyxPage passes false to stop them. The stored speeds stay, so a later call with
        // true starts the same fans again.
        spinner->SetSpinning(spin && fan.rpm != 0 && !pump);
    }
}

// The fan ids of the rows' sensors.
uint64_t FanSpeedOf(BoardInfoItem item) {
    switch (item) {
    case BoardInfoItem::CpuFan: return GetBoardValue(BoardValue(14));
    case BoardInfoItem::Chassis1Fan: return GetBoardValue(BoardValue(15));
    case BoardInfoItem::Chassis2Fan: return GetBoardValue(BoardValue(16));
    case BoardInfoItem::Chassis3Fan: return GetBoardValue(BoardValue(17));
    case BoardInfoItem::Pump: return GetBoardValue(BoardValue(20));
    // An item with no fan behind it reads 0, which UpdateFanSpinners shows as standing still.
    default: return 0;
    }
}

// A whole round at once, for ReloadJyxPage, without moving nextReading. The spinners are not
// touched here; they take up the new speeds when the timer's round ends or the page is shown
// again.
void ReadAllSensors() {
    JyxPage& page = Page();
    for (size_t i = 0; i < page.readings.size(); ++i) {
        const auto& [item, node] = page.readings[i];
        if (std::optional<std::u16string> text = FormatBoardInfoItem(item)) node->SetText(std::move(*text));
        if (i < page.fans.size()) page.fans[i].rpm = FanSpeedOf(item);
    }
}

// Starts from a fresh copy of the record each time, so that the scaling is not applied twice and
// the fan model keeps its own units. Without a record it returns and leaves the graph as it was.
void BuildFanPreviewCurves() {
    const FanCurveRecord* cpuFan = CurrentFanRecord(kFirstFanId);
    if (!cpuFan) return;
    FanCurveRecord& preview = Page().preview;
    preview = *cpuFan;
    for (FanCurve* curve : {&preview.standard, &preview.turbo, &preview.silent, &preview.fullSpeed, &preview.manual}) {
        // The graph has the screen's scale, and the curve is drawn in its pixels.
        *curve = ScaleFanCurveToGraph(*curve, ScaleX(kPreviewCurveWidth), ScaleY(kPreviewCurveHeight));
    }
    if (auto* graph = Node(kFanPreview).WidgetAs<CLineGraph>()) graph->SetCurves(preview);
}

// The graph takes the number and the label takes formatted text, each from its own read. A graph
// without a widget misses the sample, but the label is still set.
void SampleTemperature() {
    if (auto* graph = Node(kTemperatureGraph).WidgetAs<CLineGraph>()) {
        graph->AppendSample(static_cast<uint16_t>(GetBoardValue(BoardValue::CpuTemperature)));
    }
    SetItemText(kTemperatureValue, BoardInfoItem::CpuTemperature);
}

// One sensor a tick; a round ends with the fans and the temperature graph. Only the boxes of the readings are read
// again: the rest of the page changes by the user's hand, and is refreshed where that is handled.
void RefreshJyxPage() {
    JyxPage& page = Page();
    // Nothing is read while another page is up, nor before AddFanRows has filled the list, which
    // would otherwise be indexed while empty.
    if (!IsJyxPageShown() || page.readings.empty()) return;
    if (page.nextReading >= page.readings.size()) page.nextReading = 0;
    // With seven readings the index runs from 0 to 6. The tick that takes 6 moves nextReading to
    // 7, and the one after it starts again at 0.
    const size_t index = page.nextReading++;
    const auto& [item, node] = page.readings[index];
    if (std::optional<std::u16string> text = FormatBoardInfoItem(item)) node->SetText(std::move(*text));
    if (index < page.fans.size()) page.fans[index].rpm = FanSpeedOf(item);
    // Tested after the increment, so it holds in the very tick that read the last sensor, when the
    // fans' speeds have all been gone through. The graph thus gains one sample in seven ticks.
    if (page.nextReading == page.readings.size()) {
        UpdateFanSpinners(true);
        SampleTemperature();
    }
    for (const ItemId box : {kFanRows, kTemperatureBox, kVoltageBox}) UpdateNodes(Node(box));
}

// The memory driver's overclocking profiles: the kinds list the ones the modules carry, "Disabled" last.
constexpr uint16_t kFirstProfile[] = {str::kMemoryProfile1, str::kMemoryProfileDisabled};
constexpr uint16_t kSecondProfile[] = {str::kMemoryProfile2, str::kMemoryProfileDisabled};
constexpr uint16_t kBothProfiles[] = {str::kMemoryProfile1, str::kMemoryProfile2, str::kMemoryProfileDisabled};
constexpr uint16_t kNoProfile[] = {str::kMemoryProfileDisabled};

// A missing driver, a missing function and a failed call all count as None, so the list shrinks to
// "Disabled" in each case.
MemoryProfileKind ProfileKind() {
    auto* profiles = LocateProtocol<MemoryProfileProtocol>();
    MemoryProfileKind kind = MemoryProfileKind::None;
    if (!profiles || !profiles->GetKind || EFI_ERROR(profiles->GetKind(profiles, &kind)))
        return MemoryProfileKind::None;
    return kind;
}

// A position in the returned list is the option index that MemoryProfileOptions,
// MemoryProfileIndex and OnMemoryProfileChange share, so they must all use the same list. None of
// the lists is empty, which lets callers take size - 1 as the index of "Disabled".
std::span<const uint16_t> ProfileTokens(MemoryProfileKind kind) {
    switch (kind) {
    case MemoryProfileKind::FirstOnly: return kFirstProfile;
    case MemoryProfileKind::SecondOnly: return kSecondProfile;
    case MemoryProfileKind::Both: return kBothProfiles;
    default: return kNoProfile;  // another kind offers nothing this page knows
    }
}

WidgetOptions MemoryProfileOptions() {
    OptionTexts texts;
    for (const uint16_t token : ProfileTokens(ProfileKind())) texts.items.push_back(OwnString(token));
    return texts;
}

// The profile in force, or "Disabled" when there is none.
SettingValue MemoryProfileIndex() {
    const MemoryProfileKind kind = ProfileKind();
    // With both profiles the list has three entries, so "Disabled" is 2 and a state of 0 or 1
    // picks a profile. With no profile it is the sole entry, at 0.
    const int disabled = static_cast<int>(ProfileTokens(kind).size()) - 1;
    auto* profiles = LocateProtocol<MemoryProfileProtocol>();
    std::array<uint8_t, 4> state{kNoMemoryProfile};
    // The flag is tested first, so after the defaults GetCurrent is not even called. A state at or
    // beyond "Disabled" ends there as well, which keeps the index inside the list.
    if (Page().profileShownDisabled || kind == MemoryProfileKind::None || !profiles || !profiles->GetCurrent ||
        EFI_ERROR(profiles->GetCurrent(profiles, state.data())) || state[0] >= disabled) {
        return OptionIndex{disabled};
    }
    return OptionIndex{state[0]};
}

// The defaults show "Disabled" whatever the memory driver has in force.
void UpdateMemoryProfileText(bool forceDisabled) {
    // Has to be set before MemoryProfileIndex is called below, because that function reads it;
    // this is how the label and the combo box come to agree.
    Page().profileShownDisabled = forceDisabled;
    auto* profiles = LocateProtocol<MemoryProfileProtocol>();
    const char16_t* name = nullptr;
    // The last test counts as much as the status: a null name must not reach the string view built
    // below.
    const bool named = profiles && profiles->GetName && !EFI_ERROR(profiles->GetName(profiles, &name)) && name;
    // "Disabled" is the last entry: with both profiles its index 2, plus 1, equals the list's size
    // of 3.
    const bool disabled =
        std::get<OptionIndex>(MemoryProfileIndex()).index + 1 == static_cast<int>(ProfileTokens(ProfileKind()).size());
    ModelNode& label = Node(kMemoryProfileName);
    if (disabled || !named || std::u16string_view(name) == u"Disabled") {
        label.SetText(str::kMemoryProfileDisabled);
    } else {
        // The label is a single line of fixed width, while the length of the name is up to the
        // driver, so the text is cut.
        label.SetText(std::u16string(name).substr(0, kReadoutTextLimit));
    }
}

// The memory driver takes the choice at once; it is in force from the next start.
void OnMemoryProfileChange(ModelNode& combo, WidgetAction& action) {
    SetReturnFocus(&combo);
    const auto* chosen = std::get_if<OptionIndex>(&action.value);
    auto* profiles = LocateProtocol<MemoryProfileProtocol>();
    // The list's index goes to the driver as it is, so "Disabled" is sent as 2 when both profiles
    // are listed. Whatever comes of the call, the next step asks the driver again for what to
    // show.
    if (chosen && profiles && profiles->Select) profiles->Select(profiles, static_cast<uint8_t>(chosen->index));
    UpdateMemoryProfileText(false);
    // Marked after the flag was cleared above, so that the value taken for the combo box is the
    // driver's and no longer the forced "Disabled".
    combo.MarkDirty(DirtyLevel::Value);
    UpdateNodes(*Page().root);
}

// Some platforms do not take the power-saving mode.
bool SkipsPowerSaving() {
    const std::optional<PlatformType> platform = ReadPlatformTypeCode();
    // Platform codes 3, 4 and 5 skip it, and so does that one processor model whatever the code.
    // When no code can be read, the processor test decides alone.
    return (platform && platform->code >= 3 && platform->code <= 5) || IsCpuFamily17hModel08h();
}

// Overwrites selectedMode even after the user chose one, so a caller that must keep the choice
// tests modeChosen first, as UpdatePerformanceModeView does. ShowJyxPage and ReloadJyxPage call it
// without that test, to take over a mode set elsewhere.
void ReadPerformanceMode() {
    JyxPage& page = Page();
    const std::optional<PerformanceMode> mode = GetSystemPerformanceMode();
    if (!mode) return;
    page.modeCount = kPerformanceModeCount;
    // Keeps the number within kModeLooks: with four modes, a 7 would become 3.
    page.selectedMode = std::min<uint8_t>(static_cast<uint8_t>(*mode), page.modeCount - 1);
}

void UpdatePerformanceModeView() {
    JyxPage& page = Page();
    if (!page.modeChosen) ReadPerformanceMode();
    const ModeLook& look = kModeLooks[std::min<size_t>(page.selectedMode, std::size(kModeLooks) - 1)];
    // A mode chosen with the arrows fades in over the last one.
    const bool fade = page.modeChosen && page.shownMode && *page.shownMode != page.selectedMode;
    // The new picture is set before the transition starts. A button that has no widget yet is
    // passed over.
    for (const auto& [id, picture] : {std::pair{kModeDial, look.dial}, {kModeSign, look.sign}}) {
        auto* button = Node(id).WidgetAs<CFadeImageButton>();
        if (!button) continue;
        button->SetImageId(picture.id);
        if (fade) button->StartTransition();
    }
    // Recorded once the dial has a widget. Before that the pictures have not reached the screen,
    // and a later step would fade from a mode that was never shown.
    if (Node(kModeDial).GetWidget()) page.shownMode = page.selectedMode;
    ModelNode& name = Node(kModeName);
    name.SetText(look.name);
    // The same colour goes to four states, or the name would lose its mode's colour while focused
    // or under the pointer.
    name.Restyle(
        {TextColour(look.colour), FocusColour(look.colour), HoverColour(look.colour), HoverFocusColour(look.colour)});
}

// The arrows go round the modes that can be chosen; "Customized" is only ever shown.
void StepPerformanceMode(ModelNode& node, int step) {
    JyxPage& page = Page();
    // With four modes this is 2, the highest the arrows reach; "Customized", at 3, stays out of
    // the round.
    const uint8_t last = page.modeCount - 2;
    uint8_t mode = page.selectedMode;
    if (step > 0) {
        // Going up, 0 leads to 1, 1 to 2, and 2 back to 0, or to 1 where power saving is skipped.
        // "Customized" at 3 is not below last, so it wraps to the start in the same way.
        mode = mode < last ? mode + 1 : 0;
        if (mode == 0 && SkipsPowerSaving()) mode = 1;
    } else {
        // Going down, both 0 and "Customized" lead to last, which is 2 with four modes. A step
        // from 1 gives 0, which turns into 2 where power saving is skipped.
        mode = mode == 0 || mode > last ? last : mode - 1;
        if (mode == 0 && SkipsPowerSaving()) mode = last;
    }
    page.selectedMode = mode;
    // Set before the redraw, which would otherwise read the system's mode back over the step just
    // taken. The system itself is not told until ApplyJyxPerformanceMode runs.
    page.modeChosen = true;
    SetReturnFocus(&node);
    UpdatePerformanceModeView();
    UpdateNodes(*page.root);
}

void NextPerformanceMode(ModelNode& node) {
    StepPerformanceMode(node, 1);
}

void PreviousPerformanceMode(ModelNode& node) {
    StepPerformanceMode(node, -1);
}

void BuildBootPriorityList() {
    ModelNode& list = Node(kBootList);
    // Emptied first because the tree is kept between showings and may still hold the entries of an
    // earlier call.
    list.RemoveChildren();
    const ItemOrder listed = ListedBootOptions(CachedBootOrder());
    // The numbers listed must have a record, since the lookup for the name is dereferenced at
    // once.
    for (const uint16_t number : listed) {
        // The id comes from the boot option and not from its row, so it does not depend on where
        // the entry stands in the order.
        const ItemId id = kBootEntries + static_cast<ItemId>(BootOptionItemId(number));
        list.Add(Button().OnActivate(OnBootListItem), kBootEntry, id)
            .SetText(BootOptionDisplayName(*FindBootOptionRecord(number)));
    }
    list.MarkDirty(DirtyLevel::Rebuild);
    RefreshModelTree(list);
    // The widget gets the numbers in the order in which the buttons were added, so that rows and
    // options match. This follows the refresh, when the new entries have already replaced the old
    // ones in the tree.
    if (CWidget* widget = list.GetWidget()) widget->SetValue(listed);
}

// A dialog opened from the list gives the focus back to the entry that was touched last.
void OnBootListItem(ModelNode& entry) {
    SetReturnFocus(&entry);
}

void KeepBootOrder(ModelNode&, WidgetAction& action) {
    // A drag changes the pending order and nothing else; LeaveJyxPage applies it. An action that
    // carries another kind of value is ignored.
    if (const auto* order = std::get_if<ItemOrder>(&action.value)) SetPendingBootOrder(*order);
}

// "Switch all" gives the boot list the tuning panel's room too.
void ToggleBootListSize(ModelNode& button) {
    JyxPage& page = Page();
    page.bootListExpanded = !page.bootListExpanded;
    const bool expanded = page.bootListExpanded;
    // Made dormant rather than removed, so that Node still finds the panel and its mode controls,
    // both for the way back and for UpdatePerformanceModeView.
    Node(kTuningPanel).SetDormant(expanded);
    Node(kBootPanel).Restyle({BootPanelBounds(expanded)});
    Node(kBootList).Restyle({BootListBounds(expanded)});
    SetReturnFocus(&button);
    UpdateNodes(*page.root);
    // Comes last, once UpdateNodes has passed on the new bounds, because the rows have to be laid
    // out for the changed height.
    if (auto* list = Node(kBootList).WidgetAs<CDragReorderListContainer>()) list->ResetLayout();
}

Ref<ModelNode> BuildJyxPage() {
    JyxPage& page = Page();
    // Stored at once, since the helpers below reach the tree through it. The preview they draw is
    // provisional: ShowJyxPage loads the fan model and draws it again.
    page.root = BuildPage(kPage);
    RemoveLogoIfHidden(Node(kLogoImage));
    FillInformation();
    AddFanRows();
    BuildFanPreviewCurves();
    SyncPerformanceMode();
    ReadPerformanceMode();
    return page.root;
}

}  // namespace

void ShowJyxPage() {
    JyxPage& page = Page();
    if (!page.root) BuildJyxPage();
    // The mode may have changed behind the page, on the Tuning tab or with the defaults.
    SyncPerformanceMode();
    ReadPerformanceMode();
    ReloadModelValues(*page.root);
    // The page goes up before the steps below, because several of them set widgets as well as
    // nodes and pass over a node that has none.
    ShowPageNode(*page.root);
    BuildBootPriorityList();
    UpdateMemoryProfileText(false);
    // Loaded before the preview is refreshed, which draws from the processor fan's current record.
    LoadFanCurveModel();
    RefreshFanPreviewCurves();
    UpdateFanSpinners(true);
    UpdatePerformanceModeView();
    UpdateNodes(*page.root);
    SetReturnPage(page.root.Get(), page.root.Get());
}

// The advanced view comes back with the focus on the tab last activated there.
void LeaveJyxPage() {
    UpdateFanSpinners(false);
    // Both choices are applied before the advanced view is shown, so that it comes up with them
    // already in place.
    ApplyJyxPerformanceMode();
    ApplyPendingBootOrder();
    ShowAdvancedView();
    // If no tab has been activated yet, the focus falls to the root of the advanced view.
    ModelNode& focus = LastTabNode() ? *LastTabNode() : AdvancedRootNode();
    SetReturnFocus(&focus);
    FocusNode(focus);
}

bool IsJyxPageShown() {
    // The first test keeps "no page shown" from matching a page that was never built, where both
    // pointers would be null.
    return ShownPage() && ShownPage() == Page().root.Get();
}

void ApplyJyxPerformanceMode() {
    // Without a step by the user nothing is written, so merely visiting the page leaves the
    // system's mode alone.
    if (Page().modeChosen) SetSystemPerformanceMode(PerformanceMode{Page().selectedMode});
}

void RefreshFanPreviewCurves() {
    // Before the first showing there is no graph node to look up, so the call does nothing.
    if (Page().root) BuildFanPreviewCurves();
}

void ReloadJyxPage() {
    JyxPage& page = Page();
    // A page that was never built has nothing to reload; ShowJyxPage fills it when it is first
    // opened.
    if (!page.root) return;
    SyncPerformanceMode();
    ReadPerformanceMode();
    BuildBootPriorityList();
    UpdateMemoryProfileText(true);
    // Marked after the flag is set, so that the combo box takes the forced "Disabled" just as the
    // label does.
    Node(kMemoryProfile).MarkDirty(DirtyLevel::Value);
    UpdatePerformanceModeView();
    ReadAllSensors();
    UpdateNodes(*page.root);
}

}  // namespace foyer
