#include "setupui/bridge/question_row.h"

#include <algorithm>

#include "engine/browser/callbacks.h"
#include "engine/forms/ports.h"
#include "engine/forms/tables.h"
#include "engine/questions/accessors.h"
#include "engine/questions/values.h"
#include "foyer/main_form_set.h"
#include "gui/widgets/widget_context.h"
#include "hwmon/memory_timings.h"
#include "setupui/bridge/question_actions.h"
#include "setupui/bridge/question_styles.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/services.h"

namespace foyer {
namespace {

using namespace theme;

constexpr std::u16string_view kSeparatorPrompt = u":--:";

// Ticks of the page timer between two refreshes of a sensor's reading.
constexpr int kReadingTicks = 3;
// An action inside "suppress if ... == 11" has its driver called at every refresh.
constexpr uint16_t kPolledActionMarker = 11;

// Counts the page timer's ticks, and comes due at every `period`-th. A period of 0 never does.
class Countdown {
public:
    explicit Countdown(int period) : period_(period), left_(period) {}

    bool Tick() {
        if (period_ == 0 || --left_ > 0) return false;
        left_ = period_;
        return true;
    }

private:
    int period_;
    int left_;
};

struct RowTimer final : RefCounted {
    explicit RowTimer(int period) : countdown(period) {}

    Countdown countdown;
    bool editorOpen = false;
};

bool IsInForm(const ControlRecord& control, uint16_t formId) {
    const PageRecord* page = GetPageRecord(control.page);
    return page && page->formId == formId && FormSetOf(*page).guid == kMainFormSetGuid;
}

// The monitor page's interactive one-ofs are readings, which their driver keeps rewriting.
bool IsSensorReading(const ControlRecord& control) {
    return control.type == ControlType::OneOf && control.interactive && control.refreshInterval == 0 &&
           IsInForm(control, form::kMonitor);
}

int RefreshTicks(const ControlRecord& control) {
    constexpr int kClockDivisor = 5;
    constexpr int kUsualDivisor = 10;
    // However short, an interval asks for refreshes, and the page timer gives at most one a tick.
    const auto atLeastEveryTick = [&](int divisor) {
        return control.refreshInterval == 0 ? 0 : std::max(1, control.refreshInterval / divisor);
    };
    switch (control.type) {
    case ControlType::Date:
    case ControlType::Time: return atLeastEveryTick(kClockDivisor);
    case ControlType::Action: return control.refreshInterval;
    default: return IsSensorReading(control) ? kReadingTicks : atLeastEveryTick(kUsualDivisor);
    }
}

void RefreshQuestion(ModelNode& row, const ControlRecord& control) {
    ModelNode* changed = &row;
    if (control.type == ControlType::Action) {
        if (control.interactive && FindSuppressIfValue(control) == kPolledActionMarker) {
            NotifyActionCallback(control);
            if (row.Parent()) changed = row.Parent();  // the driver reports through a neighbouring row
        }
    } else if (IsSensorReading(control)) {
        if (PointerIsBusy() || !GuiIdle()) return;
        ForgetQuestionOldValue();
        NotifyQuestionCallback(control, QuestionAction::Change);
    } else if (EFI_ERROR(RefreshQuestionFromStorage(control))) {
        return;
    }
    RefreshPageConditions(*changed);
}

// The row hears the page timer. A date or time editor says by the same event that it opened or closed, and the
// refresh waits while it is open: it would overwrite what is being typed.
void AddPeriodicRefresh(ModelNode& row, ModelNode* value, const Ref<Question>& question) {
    const int ticks = RefreshTicks(question->Control());
    if (ticks == 0) return;
    const auto timer = MakeRef<RowTimer>(ticks);
    row.On(WidgetEvent::Timer, [=](ModelNode& node) {
        if (!timer->editorOpen && timer->countdown.Tick()) RefreshQuestion(node, question->Control());
    });
    if (!value) return;
    value->On(WidgetEvent::Timer, [=](ModelNode&, WidgetAction& action) {
        if (action.argument) timer->editorOpen = action.argument == kEditorOpened;
    });
}

// Runs a deed that may change any value or condition of the node's list, or replace the list altogether.
void ActOnRow(ModelNode& node, const std::function<void()>& deed) {
    const Ref<ModelNode> list = node.Parent()->Parent();
    deed();
    RefreshPageConditions(*list);
    RefreshModelTree(*list);
}

ModelNode& AddPart(ModelNode& row, const Item& item, Style style) {
    return row.Add(item, style).BindState(row.Descriptor().state);
}

ModelNode& AddPrompt(ModelNode& row, const Ref<Question>& question, const Item& item, Style style) {
    return AddPart(row, item, style).BindValue([=] { return question->Prompt(); });
}

void AddButton(ModelNode& row, const Ref<Question>& question) {
    AddPrompt(row, question, Button(), kPromptButton).OnActivate([=](ModelNode& node) {
        ActOnRow(node, [&] { ActivateQuestion(question->EditableControl()); });
    });
}

ModelNode& AddValue(ModelNode& row, const Ref<Question>& question, WidgetKind kind, Style style) {
    return AddPart(row, Widget(kind, QuestionValueType(question->Control())), style)
        .BindOptions([=] { return BuildQuestionOptions(question->Control()); })
        .BindValue([=] { return ReadQuestionSetting(question->Control()); })
        .OnActivate([=](ModelNode& node, WidgetAction& action) {
            ActOnRow(node, [&] { ChangeQuestion(question->Control(), action.value); });
        });
}

// The value's node, whose widget follows from the question's type. Others have none.
ModelNode* ControlToNode(ModelNode& row, const Ref<Question>& question) {
    switch (question->Control().type) {
    case ControlType::Date: return &AddValue(row, question, WidgetKind::DateEditor, kDateTimeValue);
    case ControlType::Time: return &AddValue(row, question, WidgetKind::TimeEditor, kDateTimeValue);
    case ControlType::OneOf: return &AddValue(row, question, WidgetKind::ComboBox, kChoiceValue);
    case ControlType::Checkbox: return &AddValue(row, question, WidgetKind::ToggleSwitch, kSwitchValue);
    case ControlType::Numeric:
    case ControlType::String: return &AddValue(row, question, WidgetKind::EditBox, kEditValue);
    case ControlType::Label: return &AddValue(row, question, WidgetKind::TextLabel, kTextValue);
    default: return nullptr;
    }
}

// What the memory controller really runs at, beside a timing's setting: a column for each channel, or one voltage.
std::vector<uint8_t> TimingColumns(const ControlRecord& control) {
    const bool candidate = (control.type == ControlType::OneOf || control.type == ControlType::String) &&
                           (IsInForm(control, form::kTuning) || IsInForm(control, form::kMemoryTimings));
    const std::optional<DramTimingKind> kind = candidate ? IsDramTimingItem(control.promptToken) : std::nullopt;
    if (!kind) return {};
    if (kind == DramTimingKind::Voltage) return {kDramVoltageColumn};
    return {kDramChannelAColumn, kDramChannelBColumn};
}

void AddTimingReadout(ModelNode& row, uint16_t key, uint8_t column) {
    const auto timer = MakeRef<RowTimer>(kReadingTicks);
    const Style& style = column == kDramVoltageColumn    ? kVoltageReadout
                         : column == kDramChannelAColumn ? kTimingReadout
                                                         : kLaterTimingReadout;
    AddPart(row, Widget(WidgetKind::TitledImageButton, SettingValueType::ReadOutText), style)
        .BindValue([=] { return FormatDramTimingItem(key, column); })
        // A change's refresh ends within its key's handler, so no tick of a read-out can fall inside one.
        .On(WidgetEvent::Timer, [=](ModelNode& node) {
            const bool inSight = node.GetView() && node.GetView()->IsOnScreen();
            if (timer->countdown.Tick() && inSight && GuiIdle() && !PointerIsBusy()) node.MarkDirty(DirtyLevel::Value);
        });
}

// A click on the prompt gives the focus to the value.
ModelNode* AddPromptAndEditor(ModelNode& row, const Ref<Question>& question) {
    const std::vector<uint8_t> columns = TimingColumns(question->Control());
    int promptWidth = kPromptWidth;
    for (const uint8_t column : columns) promptWidth -= column == kDramVoltageColumn ? kVoltageWidth : kTimingWidth;

    AddPrompt(row, question, Label(), {Like(columns.empty() ? kPrompt : kReadoutPrompt), Width(promptWidth)})
        .On(WidgetEvent::LabelClicked, [](ModelNode& prompt) { FocusNode(*prompt.Parent()); });
    for (const uint8_t column : columns) AddTimingReadout(row, question->Control().promptToken, column);
    return ControlToNode(row, question);
}

void AddText(ModelNode& row, const Ref<Question>& question) {
    if (question->Prompt() == kSeparatorPrompt) {
        row.Add(Separator(), kSeparatorLine);
        return;
    }
    const bool table = IsInForm(question->Control(), form::kMemoryInformation);
    AddPrompt(row, question, Label(), table ? kTableName : kTextPrompt);
    AddValue(row, question, WidgetKind::TextLabel, table ? kTableValue : kTextValue);
}

const Style& RowStyle(ControlType type) {
    switch (type) {
    case ControlType::Submenu: return kSubmenuRow;
    case ControlType::Memo:
    case ControlType::Text: return kTextRow;
    default: return kQuestionRow;
    }
}

}  // namespace

ModelNode* BuildControlRow(ModelNode& list, const Ref<Question>& question) {
    const ControlRecord& control = question->Control();
    if (!control.op || control.type == ControlType::Rule) return nullptr;

    ModelNode& row = list.Add(Row(), RowStyle(control.type));
    row.Descriptor().control = &control;
    row.BindState([=] { return ConditionToWidgetState(question->Control()); });

    ModelNode* editor = nullptr;
    switch (control.type) {
    case ControlType::Submenu: row.Add(Image(), kSubmenuArrow); [[fallthrough]];
    case ControlType::Password:
    case ControlType::Action: AddButton(row, question); break;
    case ControlType::Memo:
        AddPrompt(row, question, Label(), IsInForm(control, form::kMemoryInformation) ? kTableHeading : kSubtitle);
        break;
    case ControlType::Text: AddText(row, question); break;
    default: editor = AddPromptAndEditor(row, question);
    }
    AddPeriodicRefresh(row, editor, question);
    return &row;
}

ModelNode* BuildControlRow(ModelNode& list, const ControlRecord& control) {
    return BuildControlRow(list, MakeRef<Question>(control));
}

// A row of the question may stand in a form, among the favourites or among search results; its neighbours' conditions
// may follow its value.
void ShowRefreshedQuestion(const ControlRecord& control) {
    const Ref<ModelNode> page = ShownPage();
    if (!page) return;
    std::vector<Ref<ModelNode>> lists;
    FindNode(*page, [&](ModelNode& node) {
        ModelNode* list = node.Descriptor().control == &control ? node.Parent() : nullptr;
        if (list && std::ranges::find(lists, list) == lists.end()) lists.emplace_back(list);
        return false;
    });
    for (const Ref<ModelNode>& list : lists) {
        RefreshPageConditions(*list);
        RefreshModelTree(*list);
    }
}

void RunRefreshCountdowns(ModelNode& list) {
    const Ref<ModelNode> protect(&list);
    WidgetAction tick{.event = WidgetEvent::Timer};
    // A driver's callback may change the list, so the walk goes over a copy. Hidden rows are refreshed too: what
    // their storage or their driver says may be what brings them back.
    for (const Ref<ModelNode>& row : std::vector(list.Children())) {
        row->Handle(WidgetEvent::Timer, tick);
        for (const Ref<ModelNode>& part : row->Children()) part->Handle(WidgetEvent::Timer, tick);
    }
    RefreshModelTree(list);
}

}  // namespace foyer
