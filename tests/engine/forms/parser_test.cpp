#include "engine/forms/form_set.h"
#include "engine/hii/protocols.h"
#include "engine/questions/accessors.h"
#include "engine/questions/conditions.h"
#include "engine/questions/ifr_defaults.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "foyer/engine_variables.h"
#include "tests/engine/forms/forms_fixture.h"

namespace foyer::test {
namespace {

using namespace ifr;
using testing::ElementsAre;
using Parser = FormsTest;

std::vector<ControlType> TypesOf(const PageRecord& page) {
    std::vector<ControlType> types;
    for (const ControlRecord& control : page.controls) types.push_back(control.type);
    return types;
}

Ops GoToFormSet(uint16_t questionId, const EFI_GUID& formSet, uint16_t formId, uint16_t pathToken = 0) {
    return Op(EFI_IFR_REF_OP, Header({.id = questionId, .store = 0}), formId, uint16_t{7}, formSet, pathToken);
}

TEST_F(Parser, MakesAControlForEachStatementQuestionAndCheck) {
    Show({Subtitle(3, Text(4)), OneOf({.id = 1}, {Option(5, 0), InconsistentIf(6, False()), NoSubmitIf(6, False())}),
          Checkbox({.id = 2}), Checkbox({.id = 3}, Op(EFI_IFR_GUID_OP, kCheckboxExtensionGuid)), Numeric({.id = 4}),
          Password({.id = 5}, 8), String({.id = 6}, 8), Date({.id = 7}), Time({.id = 8}),
          OrderedList({.id = 9}, 2, Option(5, 1)), Action({.id = 10}), GoTo(1), Op(EFI_IFR_IMAGE_OP, uint16_t{1}),
          Op(EFI_IFR_RESET_BUTTON_OP, uint16_t{3}, uint16_t{4}, uint16_t{0x20}), Op(EFI_IFR_MODAL_TAG_OP)});
    using T = ControlType;
    EXPECT_THAT(TypesOf(Page(1)), ElementsAre(T::Memo, T::Text, T::OneOf, T::InconsistentIf, T::NoSubmitIf, T::Checkbox,
                                              T::ExtendedCheckbox, T::Numeric, T::Password, T::String, T::Date, T::Time,
                                              T::OrderedList, T::Action, T::Submenu, T::ResetButton, T::None));
    EXPECT_TRUE(Page(1).modal);

    const ControlRecord& reset = Page(1).controls[15];
    EXPECT_EQ(std::tuple(reset.promptToken, reset.helpToken, reset.questionId, reset.variable),
              std::tuple(3, 4, 0x20, kNoVariable));
    EXPECT_EQ(GetResetDefaultId(reset.op), 0x20);
}

// A question is known by its id and by how many ops the parse passed over inside the scopes of the controls before it;
// the checks of a question count only the checks before them. What a subtitle holds is not passed over.
TEST_F(Parser, KeysEachControlByItsIdAndTheOpsSkippedBeforeIt) {
    Show({Subtitle(3, Text(4)),
          OneOf({.id = 1}, {Option(5, 0), Option(6, 1), InconsistentIf(6, False()), NoSubmitIf(6, False())}),
          Checkbox({.id = 2}), Numeric({.id = 3}, Default(0, 5)), Text(7)});
    std::vector<std::pair<int, int>> keys;
    for (const ControlRecord& control : Page(1).controls)
        keys.emplace_back(control.Keys().first, control.Keys().second);
    EXPECT_THAT(keys, ElementsAre(std::pair(0, 0), std::pair(0, 0), std::pair(1, 0), std::pair(0, 0), std::pair(0, 1),
                                  std::pair(2, 8), std::pair(3, 8), std::pair(0, 9)));
}

TEST_F(Parser, ReadsFlagsLimitsAndWidths) {
    constexpr uint8_t kFlags = EFI_IFR_FLAG_CALLBACK | EFI_IFR_FLAG_RESET_REQUIRED;
    Show({Checkbox({.id = 1, .flags = kFlags}, Op(EFI_IFR_REFRESH_OP, uint8_t{60})),
          Scoped(Op(EFI_IFR_RESET_BUTTON_OP, uint16_t{11}, uint16_t{0}, uint16_t{0}), Op(EFI_IFR_LOCKED_OP)),
          Op(EFI_IFR_NUMERIC_OP, Header({.id = 2, .offset = 9}), EFI_IFR_NUMERIC_SIZE_2, uint16_t{5}, uint16_t{300},
             uint16_t{2}),
          Time({.id = 3, .store = 0}, QF_TIME_STORAGE_TIME), SuppressIf(EqIdVal(1, 11), Action({.id = 4})),
          Action({.id = 5}), Op(EFI_IFR_LOCKED_OP),
          OrderedList({.id = 6}, 12, Option(3, 1, 0, EFI_IFR_TYPE_NUM_SIZE_32)), String({.id = 7}, 20),
          Scoped(Op(EFI_IFR_TEXT_OP, uint16_t{8}, uint16_t{0}, uint16_t{0}),
                 {Op(EFI_IFR_REFRESH_OP, uint8_t{2}), Op(EFI_IFR_VARSTORE_DEVICE_OP, uint16_t{9}),
                  Op(EFI_IFR_REFRESH_ID_OP, kOtherGuid)}),
          Subtitle(10, {Op(EFI_IFR_LOCKED_OP), Numeric({.id = 8, .offset = 30}, Op(EFI_IFR_REFRESH_OP, uint8_t{1}))})});

    EXPECT_TRUE(Question(1).interactive && Question(1).resetRequired && !Question(1).readOnly);
    const IfrOp number = Question(2).op;
    EXPECT_EQ(std::tuple(GetQuestionMinimum(number), GetQuestionMaximum(number), GetQuestionStep(number)),
              std::tuple(5, 300, 2));
    EXPECT_EQ(GetNumberDisplay(number), NumberDisplay::SignedDecimal);
    EXPECT_EQ(GetQuestionStorageOffset(Question(2)), 9u);
    for (const auto& [id, interval] : {std::pair(1, 255), {3, 5}, {4, 1}, {5, 0}}) {
        EXPECT_EQ(Question(id).refreshInterval, interval) << id;
    }
    EXPECT_EQ(FindSuppressIfValue(Question(4)), 11);
    EXPECT_TRUE(Question(6).readOnly);
    EXPECT_EQ(GetQuestionStorageWidth(Question(6).op), 48u);
    EXPECT_EQ(GetQuestionStorageWidth(Question(7).op), 40u);

    const auto statement = [](uint16_t prompt) {
        return *std::ranges::find(Page(1).controls, prompt, &ControlRecord::promptToken);
    };
    EXPECT_EQ(std::tuple(statement(8).refreshInterval, statement(8).devicePathToken, statement(8).inRefreshGroup),
              std::tuple(10, 9, true));
    EXPECT_TRUE(statement(10).readOnly);
    EXPECT_TRUE(statement(11).readOnly);
    EXPECT_EQ(statement(10).refreshInterval, 0) << "its numeric's refresh is the numeric's own";
    EXPECT_EQ(Question(8).refreshInterval, 5);
}

TEST_F(Parser, TakesDefaultsFromFlagsOpsAndExpressions) {
    constexpr uint8_t kWord = EFI_IFR_TYPE_NUM_SIZE_16;
    Show({Checkbox({.id = 1}, {}, EFI_IFR_CHECKBOX_DEFAULT),
          OneOf({.id = 2, .offset = 1},
                {Option(3, 4, EFI_IFR_OPTION_DEFAULT_MFG), Option(3, 6, EFI_IFR_OPTION_DEFAULT)}),
          Numeric({.id = 3, .offset = 2}, {Default(0, 5), Default(0x20, 0x107, kWord), Default(0x120, 9)}, kWord),
          String({.id = 4, .offset = 4}, 3, Default(0, 3, EFI_IFR_TYPE_STRING)),
          Numeric({.id = 5, .offset = 10},
                  DefaultExpression(0, {Op(EFI_IFR_QUESTION_REF1_OP, uint16_t{3}), Number(1), Op(EFI_IFR_ADD_OP)})),
          String({.id = 6, .offset = 11}, 1, Default(0, 'z', kWord))},
         {{3, u"abcdef"}, {'z', u"not this"}});
    EXPECT_THAT(StandardDefaults().Get(Question(1).variable).first(13),
                ElementsAre(1, 6, 5, 0, 'a', 0, 'b', 0, 'c', 0, 0, 'z', 0));
    EXPECT_THAT(ManufacturingDefaults().Get(Question(1).variable).first(5), ElementsAre(0, 4, 7, 1, 0));

    EXPECT_EQ(ApplyDefaultStoreToPage(Question(1), 0x120), EFI_SUCCESS);
    EXPECT_EQ(std::tuple(Value(2), Value(3), Value(5)), std::tuple(0, 9, 10));
    EXPECT_EQ(ApplyDefaultStoreToPage(Question(1), 0), EFI_SUCCESS);
    EXPECT_EQ(*ReadQuestionText(Question(4)), u"abc");
}

TEST_F(Parser, HangsFormsUnderTheirLastReferenceAndBreaksCircles) {
    driver.Publish(WithStore({Form(1, {GoTo(2), GoTo(0), GoTo(99)}), Form(2, GoTo(3)), Form(3, {GoTo(2), GoTo(1)}),
                              Form(4), Form(5, GoTo(5))}));
    Build();
    for (const auto& [form, parent] : {std::pair(2, 1), {3, 2}, {4, 1}, {5, 1}}) {
        EXPECT_EQ(Page(form).parent, Page(parent).number) << form;
    }
    EXPECT_EQ(Page(1).controls[0].destination, Page(2).number);
    EXPECT_EQ(Page(1).controls[1].destination, Page(2).number) << "form id 0 leads to the next form";
    EXPECT_EQ(Page(1).controls[2].destination, kRootPage);

    EXPECT_TRUE(Page(1).addedTopPage && Page(1).notListed && !Page(2).addedTopPage);
    EXPECT_EQ(Page(1).titleToken, kFormSetTitle);
    EXPECT_EQ(Tables().pages[kRootPage].controls.back().destination, Page(1).number);
}

// A circle is broken at the form whose climb first comes round, even when that form is not on the circle. Forms are
// climbed from in the order they were first named, by a go-to control or by their own op: 8 before 7.
TEST_F(Parser, BreaksACircleAtTheFormWhoseClimbMeetsIt) {
    driver.Publish(WithStore({Form(1, GoTo(8)), Form(4), Form(2, {GoTo(4), GoTo(3)}), Form(3, GoTo(2)),
                              Form(5, GoTo(0)), Form(6), Form(7, GoTo(8)), Form(8, GoTo(7))}));
    Build();
    for (const auto& [form, parent] : {std::pair(4, 1), {2, 1}, {3, 2}, {6, 5}, {8, 1}, {7, 8}}) {
        EXPECT_EQ(Page(form).parent, Page(parent).number) << form;
    }
}

TEST_F(Parser, FollowsReferencesIntoOtherFormSets) {
    FormDriver other(kOtherGuid);
    other.Publish(FormSet(kOtherGuid, {Form(8, GoToFormSet(1, kTestGuid, 1)), Form(9)}));
    Show({GoToFormSet(1, kOtherGuid, 9), GoToFormSet(2, {}, 0, 3), GoToFormSet(3, {}, 0, 4),
          GoToFormSet(4, kOtherGuid, 0)},
         {{3, other.DevicePathText()}, {4, u"PciRoot(0x7)"}});
    EXPECT_EQ(Question(1).destination, Page(9, kOtherGuid).number);
    EXPECT_EQ(Question(1).targetQuestionId, 7);
    EXPECT_EQ(Page(9, kOtherGuid).parent, Page(1).number);
    EXPECT_EQ(Question(2).destination, Page(8, kOtherGuid).number);
    EXPECT_EQ(Question(3).destination, Page(1).number);
    EXPECT_EQ(Question(4).destination, Page(1).number) << "form id 0 is no form of the other set";
}

TEST_F(Parser, TellsTheSameFormIdOfTwoFormSetsApart) {
    FormDriver other(kOtherGuid);
    other.Publish(FormSet(kOtherGuid, {Form(1)}));
    Show({});
    EXPECT_NE(Page(1).number, Page(1, kOtherGuid).number);
    EXPECT_EQ(FormSetOf(Page(1, kOtherGuid)).guid, kOtherGuid);
    EXPECT_EQ(FindPageByFormId(kTestGuid, 2), nullptr);
}

// Only in a form of the standard method do READ, WRITE and MAP ops keep a control's value, a statement's too.
TEST_F(Parser, GivesAFormMapItsStandardMethodsTitleOrElseItsFirst) {
    const auto map = [](uint16_t id, const EFI_GUID& second) {
        const Ops read = Scoped(Op(EFI_IFR_READ_OP), Number(1));
        const Ops contents = {Numeric({.id = id}, read),
                              Scoped(Op(EFI_IFR_TEXT_OP, id, uint16_t{0}, uint16_t{0}), read),
                              Numeric({.id = static_cast<uint16_t>(id + 10), .offset = 1})};
        return Scoped(Op(EFI_IFR_FORM_MAP_OP, id, uint16_t{5}, kOtherGuid, uint16_t{6}, second), contents);
    };
    driver.Publish(WithStore({Form(1), map(2, EFI_HII_STANDARD_FORM_GUID), map(3, kTestGuid)}));
    Build();
    EXPECT_EQ(std::pair(Page(2).titleToken, Page(2).standardMap), std::pair(uint16_t{6}, true));
    EXPECT_EQ(std::pair(Page(3).titleToken, Page(3).standardMap), std::pair(uint16_t{5}, false));
    const auto kept = [](const PageRecord& page) {
        std::vector<bool> flags;
        for (const ControlRecord& control : page.controls) flags.push_back(control.storageExpression);
        return flags;
    };
    EXPECT_THAT(kept(Page(2)), ElementsAre(true, true, false));
    EXPECT_THAT(kept(Page(3)), ElementsAre(false, false, false));
}

TEST_F(Parser, ClaimsOnlyTheVariablesThatMatch) {
    section.variables[5] = SectionVariable(kTestGuid, u"Own", 1);
    section.variables[30] = SectionVariable(kTestGuid, u"Same", 4, StoredVariable::kCacheOnly);
    section.variables[31] = SectionVariable(kTestGuid, u"Longer", 4);
    driver.Publish(
        FormSet(
            kTestGuid,
            {EfiVarStore(1, kTestGuid, "Own", 9), VarStore(2, kTestGuid, "Same", 4),
             VarStore(3, kTestGuid, "Longer", 8), NameValueStore(4, kTestGuid), VarStore(6, kTestGuid, "Caf\xE9", 1),
             Form(1, {Numeric({.id = 1}), Numeric({.id = 2, .store = 2}), Numeric({.id = 3, .store = 3}),
                      Numeric({.id = 4, .offset = 3, .store = 4}), String({.id = 5, .offset = 4, .store = 4}, 6),
                      Numeric({.id = 6, .offset = 3, .store = 4}), Numeric({.id = 7, .store = 6})})}),
        {{3, u"Speed"}, {4, u"Label"}});
    Build();
    EXPECT_EQ(std::tuple(Question(1).variable, Question(2).variable, Question(3).variable), std::tuple(5, 30, 56));
    const VariableRecord& setup = *GetVariableRecord(55);
    EXPECT_EQ(std::tuple(setup.guid, setup.name, setup.attributes, setup.handle),
              std::tuple(kTestGuid, u"Setup", 7, nullptr))
        << "each form set has one";
    EXPECT_EQ(GetVariableRecord(5)->name, u"Own");
    EXPECT_TRUE(GetVariableRecord(30)->cacheOnly);

    const VariableRecord& label = *GetVariableRecord(Question(5).variable);
    EXPECT_EQ(GetVariableRecord(Question(4).variable)->name, u"Speed");
    EXPECT_TRUE(label.nameValue && label.name == u"Label" && label.size == 12);
    EXPECT_EQ(GetQuestionStorageOffset(Question(5)), 0u);
    EXPECT_EQ(Question(6).variable, Question(4).variable) << "two questions of one value see one value";
    EXPECT_EQ(GetVariableRecord(Question(7).variable)->name, u"Caf\u00E9");
}

TEST_F(Parser, KeepsQuestionsWithoutStorageApartFromEveryVariable) {
    section.variables[0] = SectionVariable(kOtherGuid, u"Setup", 2, StoredVariable::kEfiVarStore);
    PutVariable(u"Setup", kOtherGuid, std::vector<uint8_t>{1, 2});
    Show({Numeric({.id = 1, .store = 0}), Numeric({.id = 2, .offset = 0xFFFF, .store = 77}, Default(0, 4)),
          SuppressIf(EqIdVal(1, 9), Numeric({.id = 3}))});
    EXPECT_EQ(WriteQuestionValue(Question(1), 9), EFI_SUCCESS);
    EXPECT_EQ(std::tuple(Value(1), Value(2), Value(3)), std::tuple(9, 4, 0));
    EXPECT_EQ(QuestionConditionState(Question(3)), ConditionState::Suppressed);
    EXPECT_THAT(CurrentCache().Get(0), ElementsAre(1, 2));
}

// The section's own records count, and so does the form set's "Setup" in front of its store.
TEST_F(Parser, ReportsTheThreeHundredthVariableAndGoesOn) {
    const auto buildWith = [&](size_t sectionVariables) {
        section.variables.resize(sectionVariables);
        Show(Numeric({.id = 1}));
        EXPECT_EQ(Question(1).variable, sectionVariables + 1);
        return ScreenShows(u"Reached QSE Maximum supported variables");
    };
    EXPECT_FALSE(buildWith(297));
    EXPECT_TRUE(buildWith(298));
}

TEST_F(Parser, ReportsAPageOfTooManyControlsAndGoesOn) {
    const auto buildWith = [&](size_t controls) {
        Ops texts;
        const Ops text = Text(3);
        for (size_t i = 0; i < controls; ++i)
            texts.bytes.insert(texts.bytes.end(), text.bytes.begin(), text.bytes.end());
        Show({texts, Numeric({.id = 1})});
        EXPECT_EQ(Page(1).controls.size(), controls + 1);
        return ScreenShows(u"Reached QSE Maximum supported Controls");
    };
    EXPECT_FALSE(buildWith(0xFFFC));
    EXPECT_TRUE(buildWith(0xFFFD));
}

TEST_F(Parser, ShowsOnlyTheAcceptedClassesAndWhatAFilterNames) {
    FormDriver otherClass(kOtherGuid), health(EFI_HII_DRIVER_HEALTH_FORMSET_GUID);
    otherClass.Publish(FormSet(kOtherGuid, Form(1), kOtherGuid));
    health.Publish(FormSet(EFI_HII_DRIVER_HEALTH_FORMSET_GUID, Form(1), EFI_HII_DRIVER_HEALTH_FORMSET_GUID));
    Show({});
    EXPECT_EQ(FindPageByFormSetGuid(kOtherGuid), nullptr);
    EXPECT_FALSE(Page(1, EFI_HII_DRIVER_HEALTH_FORMSET_GUID).addedTopPage);
    EXPECT_EQ(VariableAs<uint64_t>(kDynamicPageCountName, kDynamicPageCountGuid), 1u);

    SetFormSetFilter(FormSetFilter{.handles = {health.Handle()}, .formSet = EFI_HII_DRIVER_HEALTH_FORMSET_GUID});
    Build();
    EXPECT_EQ(FindPageByFormSetGuid(kTestGuid), nullptr);
    EXPECT_FALSE(Page(1, EFI_HII_DRIVER_HEALTH_FORMSET_GUID).notListed);
}

TEST_F(Parser, TakesTheClassFromAnyGuidOpUpToTheFirstSubclass) {
    const auto classOp = [](uint8_t kind, uint16_t value) { return Op(EFI_IFR_GUID_OP, kOtherGuid, kind, value); };
    const auto package = FormsPackage(FormSet(kTestGuid, {Form(1, classOp(3, 5)), classOp(4, 6), classOp(3, 7)}));
    const auto formSet = ReadFormSet(package);
    ASSERT_TRUE(formSet);
    EXPECT_EQ(std::pair(formSet->id.formSetClass, formSet->id.formSetSubClass), std::pair(uint16_t{5}, uint16_t{6}));
}

TEST_F(Parser, RefusesADamagedPackageAndKeepsTheOthers) {
    Ops zeroLength, overlong;
    zeroLength.bytes = {EFI_IFR_TEXT_OP, 0};
    overlong.bytes = {EFI_IFR_IMAGE_OP, 0x7F};
    Ops unclosed = Form(2);
    unclosed.bytes.resize(sizeof(EFI_IFR_FORM));
    const std::pair<const char*, Ops> faults[] = {
        {"an op of no length", zeroLength},
        {"an op beyond the end", overlong},
        {"an open scope", unclosed},
        {"a short question", Form(2, Op(EFI_IFR_CHECKBOX_OP, uint16_t{1}))},
        {"a short GUID op", Op(EFI_IFR_GUID_OP, uint16_t{1})},
        {"a short form map", Scoped(Op(EFI_IFR_FORM_MAP_OP, uint16_t{2}))},
        {"a number without limits", Form(2, Op(EFI_IFR_NUMERIC_OP, Header({}), EFI_IFR_NUMERIC_SIZE_8, uint64_t{0}))},
        {"a list longer than its op", Op(EFI_IFR_EQ_ID_VAL_LIST_OP, uint16_t{1}, uint16_t{2}, uint16_t{3})},
    };
    driver.storage[0] = 42;
    Show(Numeric({.id = 1}));
    const size_t pageCount = Tables().pages.size(), variableCount = Tables().variables.size();

    for (const auto& [fault, ops] : faults) {
        SCOPED_TRACE(fault);
        const Ops formSet = WithStore({Form(1, Numeric({.id = 1})), ops}, kOtherGuid);
        EXPECT_EQ(ReadFormSet(FormsPackage(formSet)).Status(), EFI_INVALID_PARAMETER);
        const auto list = MakePackageList(kOtherGuid, {FormsPackage(formSet)});
        const EFI_HII_HANDLE handle = AddPackageList(list);
        ASSERT_NE(handle, nullptr);
        Build();
        EXPECT_EQ(std::pair(Tables().pages.size(), Tables().variables.size()), std::pair(pageCount, variableCount));
        EXPECT_EQ(Value(1), 42u);
        HiiDatabase()->RemovePackageList(HiiDatabase(), handle);
    }

    const Ops whole = WithStore(Form(1, SuppressIf(True(), OneOf({.id = 1}, Option(3, 0)))));
    for (Ops cut = whole; cut.bytes.pop_back(), !cut.bytes.empty();) EXPECT_FALSE(ReadFormSet(FormsPackage(cut)));
}

// Only what contradicts itself is left out, with all that it holds; the rest of the form set still stands.
TEST_F(Parser, LeavesOutAFormInAFormAFormSetInTheSetAndAQuestionBeyondItsStore) {
    driver.Publish(WithStore({Form(1, {Numeric({.id = 1}), String({.id = 2, .offset = kStorageSize - 3}, 2),
                                       Form(3, Numeric({.id = 4})), Numeric({.id = 5})}),
                              FormSet(kOtherGuid, Form(6, Numeric({.id = 7}))), Form(8, Numeric({.id = 9}))}));
    Build();
    EXPECT_THAT(TypesOf(Page(1)), ElementsAre(ControlType::Numeric, ControlType::Numeric));
    EXPECT_EQ(Page(1).controls[1].questionId, 5);
    EXPECT_EQ(FindQuestion(Page(8).number, 9), &Page(8).controls[0]);
    EXPECT_EQ(FindPageByFormId(kTestGuid, 3), nullptr);
    EXPECT_EQ(FindPageByFormId(kTestGuid, 6), nullptr);
    EXPECT_EQ(FindPageByFormSetGuid(kOtherGuid), nullptr);
}

TEST_F(Parser, NeedsNoStackForDeepNesting) {
    constexpr size_t kDepth = 100000;
    Ops open = SuppressIf(False(), {}), nest;
    open.bytes.resize(open.bytes.size() - sizeof(EFI_IFR_OP_HEADER));
    for (size_t i = 0; i < kDepth; ++i) nest += open;
    nest += GrayOutIf(True(), Numeric({.id = 1}));
    for (size_t i = 0; i < kDepth; ++i) nest += Op(EFI_IFR_END_OP);
    Show(nest);
    EXPECT_EQ(QuestionConditionState(Question(1)), ConditionState::GrayedOut);
}

}  // namespace
}  // namespace foyer::test
