
#include "base/protocol.h"
#include "engine/hii/config_routing.h"
#include "engine/hii/strings.h"
#include "engine/post_state.h"
#include "engine/questions/accessors.h"
#include "engine/questions/conditions.h"
#include "engine/questions/control_edit.h"
#include "engine/questions/special_control.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "foyer/post_manager.h"
#include "tests/engine/forms/forms_fixture.h"

namespace foyer::test {
namespace {

using namespace ifr;
using testing::ElementsAre;
using State = ConditionState;
using Questions = FormsTest;

std::vector<std::u16string> shownMessages;

void InstallMessageBox() {
    static PostManagerProtocol postManager{};
    postManager.PostMessageBox = [](const char16_t*, const char16_t* text, BoxType, uint8_t*) EFIAPI {
        shownMessages.emplace_back(text);
        return EFI_SUCCESS;
    };
    InstallProtocol(postManager);
}

TEST_F(Questions, CombineTheConditionsAroundThem) {
    Show({SuppressIf(True(), GrayOutIf(True(), Numeric({.id = 1}))),
          GrayOutIf(True(), {SuppressIf(True(), Numeric({.id = 2})), SuppressIf(False(), Numeric({.id = 3}))}),
          SuppressIf(False(), {GrayOutIf(True(), Numeric({.id = 4})), Numeric({.id = 5})}),
          Scoped(Op(EFI_IFR_DISABLE_IF_OP), {True(), Numeric({.id = 6})}), SuppressIf(Number(256), Numeric({.id = 7})),
          SuppressIf({True(), Op(EFI_IFR_AND_OP)}, Numeric({.id = 8}))});
    std::vector<State> states;
    for (const ControlRecord& control : Page(1).controls) states.push_back(QuestionConditionState(control));
    EXPECT_THAT(states, ElementsAre(State::Suppressed, State::Suppressed, State::GrayedOut, State::GrayedOut,
                                    State::None, State::Suppressed, State::None, State::None));
}

TEST_F(Questions, StayUnderAnOuterConditionOfTheirFormAfterAnInnerOneEnds) {
    driver.Publish(WithStore({SuppressIf(True(), {SuppressIf(False(), Form(1)), Form(2, Numeric({.id = 1}))}),
                              Form(3, Numeric({.id = 2}))}));
    Build();
    EXPECT_EQ(QuestionConditionState(Question(1)), State::Suppressed);
    EXPECT_EQ(QuestionConditionState(Question(2)), State::None);
}

TEST_F(Questions, ObeyTheirAccessModeInPlaceOfTheirConditions) {
    Show(SuppressIf(True(), Numeric({.id = 1})));
    const auto stateAt = [](PasswordAccessLevel level, UserAccess access) {
        Post().accessLevel = level;
        Question(1).userAccess = access;
        return QuestionConditionState(Question(1));
    };
    EXPECT_EQ(stateAt(PasswordAccessLevel::User, UserAccess::AlwaysShown), State::None);
    EXPECT_EQ(stateAt(PasswordAccessLevel::User, UserAccess::GrayedForUsers), State::GrayedOut);
    EXPECT_EQ(stateAt(PasswordAccessLevel::User, UserAccess::HiddenFromUsers), State::Suppressed);
    EXPECT_EQ(stateAt(PasswordAccessLevel::Administrator, UserAccess::HiddenFromUsers), State::None);
}

TEST_F(Questions, OfferOnlyTheOptionsThatTheUnsavedValuesAllow) {
    constexpr uint8_t kWord = EFI_IFR_TYPE_NUM_SIZE_16;
    Show({Checkbox({.id = 1}),
          OneOf({.id = 2, .offset = 2},
                {SuppressIf(EqIdVal(1, 1), Option(3, 0x1234, 0, kWord)), Option(4, 5, 0, kWord)}, kWord)});
    EXPECT_THAT(GetQuestionOptions(Question(2)).items, ElementsAre(QuestionOption{3, 0x1234}, QuestionOption{4, 5}));
    WriteQuestionValue(Question(1), 1);
    EXPECT_THAT(GetQuestionOptions(Question(2)).items, ElementsAre(QuestionOption{4, 5}));
    EXPECT_THAT(GetQuestionOptions(Question(1)).items, ElementsAre(QuestionOption{6, 0}, QuestionOption{5, 1}));
}

TEST_F(Questions, ShowTheFirstCheckThatFails) {
    const Ops tooLong = {Op(EFI_IFR_THIS_OP), Op(EFI_IFR_LENGTH_OP), Number(1), Op(EFI_IFR_GREATER_THAN_OP)};
    Show({Numeric({.id = 1},
                  {SuppressIf(True(), InconsistentIf(5, True())),
                   GrayOutIf(False(), InconsistentIf(3, {Op(EFI_IFR_THIS_OP), Number(7), Op(EFI_IFR_EQUAL_OP)}))}),
          String({.id = 2, .offset = 2}, 4, NoSubmitIf(4, tooLong))},
         {{3, u"Not seven"}, {4, u"Too long"}, {5, u"Never"}});
    InstallMessageBox();
    EXPECT_FALSE(ValidatePageConsistency(Page(1)) || ValidateSubmit());

    WriteQuestionValue(Question(1), 7);
    WriteVariableCache(Question(2).variable, 2, AsBytes(std::u16string_view(u"ab")));
    EXPECT_TRUE(ValidatePageConsistency(Page(1)));
    EXPECT_TRUE(ValidateSubmit());
    EXPECT_THAT(shownMessages, ElementsAre(u"Not seven", u"Too long"));
}

TEST_F(Questions, HoldTheirChecksUnderAGreyOutButNotWhereHidden) {
    Show(Numeric({.id = 1}, {GrayOutIf(True(), InconsistentIf(3, True())), SuppressIf(True(), NoSubmitIf(4, True())),
                             GrayOutIf(True(), NoSubmitIf(5, True()))}),
         {{3, u"Grey"}, {4, u"Hidden"}, {5, u"Grey too"}});
    InstallMessageBox();
    EXPECT_TRUE(ValidatePageConsistency(Page(1)));
    EXPECT_TRUE(ValidateSubmit());
    EXPECT_THAT(shownMessages, ElementsAre(u"Grey", u"Grey too"));
}

TEST_F(Questions, KeepDatesAndTimesWhereTheirFlagsSay) {
    driver.storage = {0xE7, 0x07, 5, 31, 25, 10, 20};
    driver.storage.resize(kStorageSize);
    Show({Date({.id = 1}), Time({.id = 2, .offset = 4}), Date({.id = 3, .store = 0}, QF_DATE_STORAGE_TIME),
          Date({.id = 4}, EFI_QF_DATE_STORAGE)});
    EFI_TIME time = RealTimeClock();
    time.Year = 2024;
    EXPECT_EQ(WriteDateTimeControl(Question(3), time), EFI_SUCCESS);
    EXPECT_EQ(RealTimeClock().Year, 2024);
    EXPECT_EQ(ReadDateTimeControl(Question(3))->Year, 2024);

    time.Month = 13, time.Day = 0, time.Hour = 24, time.Minute = 60, time.Second = 59;
    EXPECT_EQ(WriteDateTimeControl(Question(1), time), EFI_SUCCESS);
    EXPECT_EQ(WriteDateTimeControl(Question(2), time), EFI_SUCCESS);
    EXPECT_THAT(CurrentCache().Get(Question(1).variable).first(7), ElementsAre(0xE8, 0x07, 5, 0, 0, 10, 59));
    EXPECT_EQ(ReadDateTimeControl(Question(4)).Status(), EFI_UNSUPPORTED);
}

TEST_F(Questions, RefreshFromStorageOrElseFromTheirDriver) {
    Show({EfiVarStore(2, kTestGuid, "Absent", 4), Numeric({.id = 1, .offset = 3, .flags = EFI_IFR_FLAG_CALLBACK}),
          Numeric({.id = 2, .store = 2}, Default(0, 5))});
    driver.storage[3] = 8;
    EXPECT_EQ(RefreshQuestionFromStorage(Question(1)), EFI_SUCCESS);
    EXPECT_EQ(Value(1), 8u);
    EXPECT_THAT(driver.calls, ElementsAre());
    EXPECT_FALSE(SettingChangedFlag());

    RefreshQuestionFromStorage(Question(1));
    EXPECT_THAT(driver.calls, ElementsAre(FormDriver::Call{EFI_BROWSER_ACTION_RETRIEVE, 1, 8}));

    EXPECT_EQ(Value(2), 5u);
    RefreshQuestionFromStorage(Question(2));
    EXPECT_EQ(Value(2), 0u);
}

TEST_F(Questions, ReachTheirDriverByActionAndByChangedCall) {
    Show({Numeric({.id = 1}), Action({.id = 2}, 40), Action({.id = 3})}, {{40, u"x"}});
    const std::u16string request = *GetVariableConfigHeader(Question(1).variable) + u"&OFFSET=1&WIDTH=1&VALUE=2A";
    SetHiiString(driver.Handle(), 40, "en-US", request);
    EXPECT_EQ(RouteActionQuestionConfig(Question(3)), EFI_SUCCESS);
    EXPECT_EQ(RouteActionQuestionConfig(Question(2)), EFI_SUCCESS);
    EXPECT_EQ(driver.storage[1], 42);

    EXPECT_EQ(SendChangedCallback(driver.Handle(), 9, UINT64_MAX - 1), EFI_SUCCESS);
    EXPECT_THAT(driver.calls, ElementsAre(FormDriver::Call{EFI_BROWSER_ACTION_CHANGED, 9, UINT64_MAX - 1}));
}

TEST_F(Questions, MeasureTheirTextsInCells) {
    Show({}, {{3, u"four"}, {4, u"one\r\nthirteen long\r\n"}});
    EXPECT_EQ(StringTokenWidth(driver.Handle(), 3), 4u);
    EXPECT_EQ(MultiLineStringWidth(driver.Handle(), 4), 13u);
    EXPECT_EQ(StringTokenWidth(driver.Handle(), kNoString), 0u);
}

TEST_F(Questions, CopiesOfATemplateChangeWithoutChangingIt) {
    StoredSpecialControl special{};
    special.guid = kOtherGuid;
    special.kind = static_cast<uint32_t>(SpecialKind::BootEntry);
    section.specialControls = {special};
    Show({EfiVarStore(2, kOtherGuid, "Count", 2), Checkbox({.id = 1}), Numeric({.id = 2, .store = 2}, Default(0, 3)),
          GrayOutIf(EqIdVal(1, 1),
                    {Text(3), SuppressIf(EqIdVal(2, ConditionValue::kTemplate),
                                         OneOf({.id = 3, .prompt = 4}, Option(5, 1), EFI_IFR_TYPE_NUM_SIZE_16))})});
    EXPECT_FALSE(GetConditionValue(Page(1).controls[2]).IsSpecial());
    const ConditionValue mark = GetConditionValue(Question(3));
    ASSERT_TRUE(mark.IsTemplate());
    EXPECT_EQ(std::pair(mark.record->kind, mark.variable), std::pair(SpecialKind::BootEntry, Question(2).variable));

    ControlRecord row = Question(3);
    const QuestionOption options[] = {{7, 0x100}, {8, 0xFFFF}};
    SetConditionValue(row, 1);
    SetQuestionOptions(row, options, 0);
    SetPromptToken(row, 9);
    SetHelpToken(row, 10);
    SetQuestionStorageOffset(row, 6);
    EXPECT_EQ(std::tuple(GetConditionValue(row).value, GetQuestionPromptToken(row.op), row.promptToken,
                         GetQuestionHelpToken(row.op), GetQuestionStorageOffset(row)),
              std::tuple(1, 9, 9, 10, 6));
    EXPECT_THAT(GetQuestionOptions(row).items, testing::ElementsAreArray(options));
    WriteQuestionValue(Question(1), 1);
    EXPECT_EQ(QuestionConditionState(row), State::GrayedOut);

    EXPECT_TRUE(GetConditionValue(Question(3)).IsTemplate());
    EXPECT_EQ(GetQuestionPromptToken(Question(3).op), 4);
    EXPECT_THAT(GetQuestionOptions(Question(3)).items, ElementsAre(QuestionOption{5, 1}));
}

}  // namespace
}  // namespace foyer::test
