#include "setupui/advanced/monitor_panel.h"

#include "generated/strings.h"
#include "hwmon/board_info.h"
#include "setupui/model/refresh.h"
#include "setupui/run_state.h"
#include "setupui/services.h"
#include "setupui/theme.h"

namespace foyer {
namespace {

using namespace theme;

struct Reading {
    BoardInfoItem item;
    uint16_t label;
    uint16_t placeholder;  // shown until the board gives a text
};

struct Group {
    uint16_t title;
    std::initializer_list<Reading> readings;
};

constexpr Group kGroups[] = {
    {str::kMonitorCpu,
     {
         {BoardInfoItem::CpuFrequency, str::kMonitorCpuFrequency, str::kMonitorCpuFrequencyValue},
         {BoardInfoItem::CpuTemperature, str::kMonitorCpuTemperature, str::kMonitorCpuTemperatureValue},
         {BoardInfoItem::ReferenceClock, str::kMonitorApuFrequency, str::kMonitorApuFrequencyValue},
         {BoardInfoItem::CpuRatio, str::kMonitorRatio, str::kMonitorRatioValue},
         {BoardInfoItem::CoreVoltage, str::kMonitorCoreVoltage, str::kMonitorCoreVoltageValue},
     }},
    {str::kMonitorMemory,
     {
         {BoardInfoItem::MemoryFrequency, str::kMonitorMemoryFrequency, str::kMonitorMemoryFrequencyValue},
         {BoardInfoItem::MemoryVoltage, str::kMonitorMemoryVoltage, str::kMonitorMemoryVoltageValue},
         {BoardInfoItem::MemoryCapacity, str::kMonitorMemoryCapacity, str::kMonitorMemoryCapacityValue},
     }},
    {str::kMonitorVoltage,
     {
         {BoardInfoItem::Rail12V, str::kMonitor12V, str::kMonitor12VValue},
         {BoardInfoItem::Rail5V, str::kMonitor5V, str::kMonitor5VValue},
         {BoardInfoItem::Rail3V3, str::kMonitor3V3, str::kMonitor3V3Value},
     }},
};

constexpr int kHalfWidth = 78;
constexpr int kFullWidth = 156;

constexpr Style kTitleText = {FontSize(14), FontFamily(kMediumFontGuid), TextAlignVertical(TextPlacement::Centre)};
constexpr Style kReadingLabel = {Height(18), FontSize(11), TextColour(kSecondaryText)};
constexpr Style kReadingValue = {Height(20), FontSize(14), TextColour(kText)};

void RefreshMonitorPanel();

enum : ItemId { kBody = 1 };

// clang-format off
constexpr PageTableRow kPanelRows[] = {
    {0, Panel().OnTimer(RefreshMonitorPanel), {Bounds(844, 80, 180, 608), Background(kPanel), TimerTicks(2)}},
    {1, Row(),                                {Size(178, 604), LeftMargin(12), TopMargin(8), RowSpacing(12)}, kBody},
    {2, Row(),                                {Size(162, 20), ColumnSpacing(3)}},
    {3, Image(),                              {Size(18, 18), ImageId(art::kPulse)}},
    {3, Label(str::kHardwareMonitor),         {Size(141, 18), Like(kTitleText), TextColour(kText)}},
};
// clang-format on

struct Monitor {
    struct Cell {
        BoardInfoItem item;
        Ref<ModelNode> value;
    };
    std::vector<Cell> cells;
    size_t next = 0;
};

void Read(const Monitor::Cell& cell) {
    if (std::optional<std::u16string> text = FormatBoardInfoItem(cell.item)) cell.value->SetText(std::move(*text));
}

// Sensors are slow, so a tick reads only one. The panel shows a round's readings together.
void RefreshMonitorPanel() {
    if (PointerIsBusy()) return;
    Monitor& monitor = RunState<Monitor>();
    if (monitor.next == monitor.cells.size()) {
        for (const Monitor::Cell& cell : monitor.cells) RefreshModelTree(*cell.value);
        monitor.next = 0;
    }
    Read(monitor.cells[monitor.next++]);
}

void AddGroup(ModelNode& body, const Group& group) {
    body.Add(Image(), {Size(162, 1), Like(kHairlineFill)});
    body.Add(Label(group.title), {Size(162, 20), Like(kTitleText), TextColour(kAccent)});

    for (const Reading& reading : group.readings) {
        const bool alone = &reading == group.readings.end() - 1 && group.readings.size() % 2 != 0;
        const int width = alone ? kFullWidth : kHalfWidth;
        ModelNode& cell = body.Add(Row(), {Size(width, 40)});
        cell.Add(Label(reading.label), {Like(kReadingLabel), Width(width)});
        ModelNode& value = cell.Add(Label(reading.placeholder), {Like(kReadingValue), Width(width)});

        RunState<Monitor>().cells.push_back({reading.item, &value});
        Read(RunState<Monitor>().cells.back());
    }
}

}  // namespace

void BuildMonitorPanel(ModelNode& page) {
    ModelNode& body = *FindModelNode(page.Add(kPanelRows), kBody);
    for (const Group& group : kGroups) AddGroup(body, group);
}

}  // namespace foyer
