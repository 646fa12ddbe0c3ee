// How setup reads another driver's questions into its widgets.
#include "foyer/main_form_set.h"
#include "setupui/bridge/question.h"
#include "setupui/bridge/question_actions.h"
#include "setupui/bridge/question_row.h"
#include "setupui/model/model_node.h"
#include "tests/engine/settings_fixture.h"
#include "tests/firmware/clock.h"

namespace foyer::test {
namespace {

using namespace ifr;

class Questions : public SettingsTest {};

// A one-of whose stored value is none of its options is set to one, in its whole width.
TEST_F(Questions, AOneOfIsCorrectedInItsWholeWidth) {
    constexpr uint8_t kWide = EFI_IFR_TYPE_NUM_SIZE_32;
    const Ops options = {Option(1, 0x30000, 0, kWide), Option(2, 0x20000, 0, kWide)};
    Open(Form(1, {OneOf({.id = 1}, options, kWide),
                  OneOf({.id = 2, .offset = 4}, {options, Default(0, 0x30000, kWide)}, kWide)}),
         {0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44});
    EXPECT_EQ(ReadQuestionSetting(Question(1)), SettingValue(OptionIndex{1}));
    EXPECT_EQ(ReadQuestionSetting(Question(2)), SettingValue(OptionIndex{0}));
    EXPECT_THAT(Cached(Question(1).variable), ElementsAre(0, 0, 2, 0, 0, 0, 3, 0));
}

// A label stands in its row as a text beside its prompt, as a text question does.
TEST_F(Questions, ALabelHasAValueBesideItsPrompt) {
    Open(Form(1, {Numeric({.id = 1})}), Data(1));
    ControlRecord label = Question(1);
    label.type = ControlType::Label;
    const Ref<ModelNode> list = MakeRef<ModelNode>(style::Column(), Style{});
    const ModelNode* row = BuildControlRow(*list, label);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Children().size(), 2u);
    EXPECT_EQ(row->Children().back()->Kind(), WidgetKind::TextLabel);
}

// A driver answers for the dates and times that it stores; the clock's own are none of its business.
TEST_F(Questions, OnlyADateOrTimeInAVariableCallsItsDriver) {
    constexpr uint8_t kCallback = EFI_IFR_FLAG_CALLBACK;
    Open(Form(1, {Date({.id = 1, .flags = kCallback}), Time({.id = 2, .offset = 4, .flags = kCallback}),
                  Date({.id = 3, .store = 0, .flags = kCallback}, QF_DATE_STORAGE_TIME),
                  Time({.id = 4, .store = 0, .flags = kCallback}, QF_TIME_STORAGE_TIME)}),
         Data(8));
    const DateTime entered{.year = 2030, .month = 6, .day = 7, .hour = 8, .minute = 9, .second = 10};
    for (uint16_t id : {1, 2, 3, 4}) ChangeQuestion(Question(id), entered);

    std::vector<uint16_t> called;
    for (const auto& call : driver.calls) {
        if (call.action == EFI_BROWSER_ACTION_CHANGING) called.push_back(call.questionId);
    }
    EXPECT_THAT(called, ElementsAre(1, 2));
    EXPECT_EQ(RealTimeClock().Year, 2030);
}

// The page timer's ticks: a question with a refresh interval of two seconds (ten ticks) reads its storage again at
// every tick, a date or time at every second tick; an action under "suppress if ... == 11" asks its driver at every
// tick; an open date editor holds its row's refresh until it closes.
TEST_F(Questions, RowsRefreshAtTheirOwnPeriods) {
    const Ops everyTwoSeconds = RawOp(EFI_IFR_REFRESH_OP, AsBytes(uint8_t{2}));
    constexpr uint8_t kCallback = EFI_IFR_FLAG_CALLBACK;
    Open(Form(1, {Numeric({.id = 1}, everyTwoSeconds),
                  Date({.id = 2, .offset = 4}, QF_DATE_STORAGE_NORMAL, everyTwoSeconds),
                  SuppressIf(EqIdVal(1, 11), Action({.id = 3, .flags = kCallback}))}),
         Data(8));
    const Ref<ModelNode> list = MakeRef<ModelNode>(style::Column(), Style{});
    for (uint16_t id : {1, 2, 3}) BuildControlRow(*list, Question(id));

    const auto storedYear = [this](uint16_t year) { std::memcpy(&driver.storage[4], &year, sizeof year); };
    const auto year = [] { return ReadDateTimeControl(Question(2))->Year; };
    const auto actionCalls = [this] {
        return std::ranges::count_if(driver.calls, [](const auto& call) {
            return call.questionId == 3 && call.action == EFI_BROWSER_ACTION_CHANGING;
        });
    };
    driver.storage[0] = 7;
    storedYear(2031);
    RunRefreshCountdowns(*list);
    EXPECT_EQ(Value(1), 7u);
    EXPECT_NE(year(), 2031);
    EXPECT_EQ(actionCalls(), 1);
    RunRefreshCountdowns(*list);
    EXPECT_EQ(year(), 2031);
    EXPECT_EQ(actionCalls(), 2);

    ModelNode& date = *list->Children()[1]->Children().back();
    WidgetAction opened{.event = WidgetEvent::Timer, .argument = kEditorOpened};
    date.Handle(WidgetEvent::Timer, opened);
    storedYear(2032);
    for (int tick = 0; tick < 4; ++tick) RunRefreshCountdowns(*list);
    EXPECT_EQ(year(), 2031) << "the editor is open";
    WidgetAction closed{.event = WidgetEvent::Timer, .argument = kEditorClosed};
    date.Handle(WidgetEvent::Timer, closed);
    for (int tick = 0; tick < 2; ++tick) RunRefreshCountdowns(*list);
    EXPECT_EQ(year(), 2032);
}

// However short its interval, a question is refreshed: a one-second numeric or one-of at every tick of the page timer,
// as a two-second one is; a four-second one at every second tick.
TEST_F(Questions, AShortIntervalRefreshesAtEveryTick) {
    const auto every = [](uint8_t seconds) { return RawOp(EFI_IFR_REFRESH_OP, AsBytes(seconds)); };
    const Ops options = {Option(1, 1), Option(2, 2), Option(3, 3), Option(4, 4), Option(5, 5)};
    Open(Form(1, {Numeric({.id = 1}, every(1)), OneOf({.id = 2, .offset = 1}, {options, every(1)}),
                  Numeric({.id = 3, .offset = 2}, every(2)), Numeric({.id = 4, .offset = 3}, every(4))}),
         Data(4, 1));
    const Ref<ModelNode> list = MakeRef<ModelNode>(style::Column(), Style{});
    for (uint16_t id : {1, 2, 3, 4}) BuildControlRow(*list, Question(id));

    std::map<uint16_t, std::string> refreshed;
    for (uint8_t stored : {2, 3, 4, 5}) {
        std::ranges::fill(driver.storage, stored);
        RunRefreshCountdowns(*list);
        for (uint16_t id : {1, 2, 3, 4}) refreshed[id] += Value(id) == stored ? '+' : '-';
    }
    EXPECT_THAT(refreshed,
                ElementsAre(std::pair(1, "++++"), std::pair(2, "++++"), std::pair(3, "++++"), std::pair(4, "-+-+")));
}

// A reading on the monitor page is an interactive one-of without an interval: its driver is asked every third tick.
TEST_F(Questions, AMonitorReadingIsAskedOfItsDriver) {
    driver.storage = Data(4);
    driver.Publish(FormSet(
        kMainFormSetGuid,
        {VarStore(1, kGuid, "Data", 4),
         Form(form::kMonitor, {OneOf({.id = 1, .flags = EFI_IFR_FLAG_CALLBACK}, {Option(1, 0), Option(2, 1)})})}));
    OpenForms();
    const auto page = std::ranges::find_if(Tables().pages, [this](const PageRecord& record) {
        return record.handle == driver.Handle() && record.formId == form::kMonitor;
    });
    ASSERT_NE(page, Tables().pages.end());
    const Ref<ModelNode> list = MakeRef<ModelNode>(style::Column(), Style{});
    BuildControlRow(*list, *FindQuestion(page->number, 1));

    std::vector<size_t> asked;
    for (int tick = 0; tick < 6; ++tick) {
        RunRefreshCountdowns(*list);
        asked.push_back(std::ranges::count(driver.calls, EFI_BROWSER_ACTION_CHANGING, &FormDriver::Call::action));
    }
    EXPECT_THAT(asked, ElementsAre(0, 0, 1, 1, 1, 2));
}

}  // namespace
}  // namespace foyer::test
