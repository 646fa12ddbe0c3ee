// How setup reads another driver's questions into its widgets.
#include "setupui/bridge/question.h"
#include "setupui/bridge/question_actions.h"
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

}  // namespace
}  // namespace foyer::test
