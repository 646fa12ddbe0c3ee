#include "gui/widgets/controls/edit_box.h"

#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/controls/number_range.h"
#include "tests/gui/widgets/control_fixture.h"

namespace foyer::test {
namespace {

using namespace style;
using enum SettingValueType;

constexpr Style kField = {Size(200, 30)};
constexpr Style kAutoField = {Like(kField), AutoCommit()};
constexpr Style kPasswordField = {Like(kAutoField), CommitMasked()};

class EditBox : public ControlTest {
protected:
    CEditBox* Number(int64_t value, NumberRange range, SettingValueType type = Uint8, Style style = kAutoField) {
        return MakeFilled<CEditBox>(style, type, value, range);
    }
};

TEST_F(EditBox, EnterCommitsTheNumberSnappedToItsStep) {
    const CEditBox* box = Number(50, {0, 100, 5});
    Type(u"9x8\r");
    EXPECT_EQ(Committed(), Values{int64_t{95}});
    EXPECT_EQ(box->GetText(), u"95");
}

TEST_F(EditBox, ANumberOutOfRangeIsRejectedAndReverts) {
    CEditBox* box = Number(40, {10, 100, 1});
    std::vector<std::u16string> behindTheBox;
    box->SetCallback([&](void*, WidgetAction& action) {
        if (action.event == WidgetEvent::InputRejected) behindTheBox.push_back(box->GetText());
    });
    for (const char16_t* typed : {u"5\r", u"101\r", u"300\r"}) {  // the last is 44 in a byte
        Type(typed);
        EXPECT_EQ(box->GetText(), u"40");
    }
    EXPECT_EQ(behindTheBox, (std::vector<std::u16string>{u"5", u"101", u"300"}));
}

TEST_F(EditBox, UnderAutoCommitTheFirstKeyClearsTheFieldEvenWhenRefused) {
    const CEditBox* number = Number(50, {0, 100, 5});
    Type(u"x");
    EXPECT_EQ(number->GetText(), u"");
    Take(WidgetEvent::Editing);

    auto* password = MakeFilled<CEditBox>(kPasswordField, Password, u"ab", LengthLimits{0, 8});
    password->SetCallback([](void*, WidgetAction& action) {
        if (action.character != u'+') action.character = kRefusedCharacter;
    });
    Type(u"+");
    EXPECT_EQ(password->GetText(), u"***") << "a step key neither clears nor starts the edit";
    EXPECT_EQ(Take(WidgetEvent::Editing).size(), 0u);
    Type(u"c");
    EXPECT_EQ(password->GetText(), u"");
}

TEST_F(EditBox, AStringTakesEveryCharacterButTheNull) {
    const auto* box = MakeFilled<CEditBox>(kField, Text, u"", LengthLimits{0, 5});
    Type(u"a\x01b");
    EXPECT_EQ(box->GetText(), u"a\x01b");
}

TEST_F(EditBox, ARangeWhoseMinimumIsTheLongerTextCanBeEnteredAndStepped) {
    CEditBox* box = Number(0, {-128, 127, 1}, Int8);
    Type(u"7\r");
    box->SetValue(int64_t{-127});
    Type(u"--+");
    EXPECT_EQ(Committed(), (Values{int64_t{7}, int64_t{-128}, int64_t{-128}, int64_t{-127}}));
}

TEST_F(EditBox, HexadecimalTakesLettersAndAFullFieldNoMore) {
    const CEditBox* box = Number(0, {0, 0xFF, 1, NumberFormat::Hexadecimal});
    Type(u"agb1");
    EXPECT_EQ(box->GetText(), u"AB");
}

TEST_F(EditBox, LeavingCommitsOnlyWithAutoCommit) {
    Number(1, {0, 100, 1}, Uint8, kField);
    Type(u"2");
    Number(1, {0, 100, 1});
    EXPECT_EQ(Committed(), Values{});
    Type(u"34");
    Make<Box>(nullptr, {Bounds(0, 300, 50, 50)});
    ClickAt({10, 310});
    EXPECT_EQ(Committed(), Values{int64_t{34}});
}

TEST_F(EditBox, AStringOfTheWrongLengthReverts) {
    const auto* box = MakeFilled<CEditBox>(kField, Text, u"ab", LengthLimits{2, 5});
    Press({kBackspace, kEnter});
    EXPECT_EQ(box->GetText(), u"ab");
    Type(u" c-de\r");
    EXPECT_EQ(Committed(), Values{u"ab c-"});
    // To the text that was set, until the owner sets the committed one.
    Type(u"\b\b\b\b\r");
    EXPECT_EQ(box->GetText(), u"ab");
}

TEST_F(EditBox, AnOverlongOrMissingValueIsSafe) {
    auto* box = MakeFilled<CEditBox>(kField, Text, u"far too long", LengthLimits{0, 3});
    Type(u"x\r");
    box->SetValue({});
    Type(u"x\b\r");
    EXPECT_EQ(box->GetText(), u"");
    EXPECT_EQ(Committed(), Values{});
}

TEST_F(EditBox, APasswordGoesToTheOwnerKeyByKeyAndIsNeverShown) {
    auto* box = MakeFilled<CEditBox>(kField, Password, u"", LengthLimits{0, 3});
    std::u16string heard;
    box->SetCallback([&](void*, WidgetAction& action) {
        EXPECT_NE(action.event, WidgetEvent::Activated);
        if (action.character == u'x') action.character = kRefusedCharacter;
        if (action.character != 0 && action.character != kRefusedCharacter) heard += action.character;
    });
    Type(u"ax+1z\b\r");
    EXPECT_EQ(heard, u"a+1\b");
    EXPECT_EQ(box->GetText(), u"**");
}

TEST_F(EditBox, TheOwnerSeesWhichKeyHandsItTheValueDuringTheCommit) {
    auto* box = MakeFilled<CEditBox>(kAutoField, Text, u"Auto", LengthLimits{0, 8});
    std::vector<uint64_t> flags;
    box->SetCallback([&](void*, WidgetAction&) { flags.push_back(EditStepKeyFlags()); });
    Type(u"+-\r");
    EXPECT_EQ(flags, (std::vector<uint64_t>{kStepKeyIncrement, kStepKeyDecrement, kValueHandedOver}));
    EXPECT_EQ(EditStepKeyFlags(), 0u);
}

TEST_F(EditBox, AStepKeyTypedInsideAStringIsPartOfIt) {
    const auto* box = MakeFilled<CEditBox>(kAutoField, Text, u"old", LengthLimits{0, 16});
    Type(u"foyer-user+1\r");
    EXPECT_EQ(Committed(), Values{u"foyer-user+1"});
    EXPECT_EQ(box->GetText(), u"foyer-user+1");
}

// Leaving an edited password field hands it on as Enter would, but only the user moves the focus: a dialog's page
// and a list each end with one focused field.
TEST_F(EditBox, LeavingAnEditedPasswordFieldLeavesOneFieldFocused) {
    for (const bool inList : {false, true}) {
        CWidget* parent = inList ? static_cast<CWidget*>(Make<CVerticalListContainer>(nullptr, {Size(300, 400)}))
                                 : Make<CPageContainer>(nullptr, {Size(300, 400)});
        std::vector<CEditBox*> fields;
        for (int y : {0, 40, 80}) {
            fields.push_back(MakeFilled<CEditBox>({Like(kPasswordField), Position(0, y)}, Password, u"",
                                                  LengthLimits{0, 8}, parent));
        }
        Rest();
        const auto focusedFields = [&] { return std::ranges::count_if(fields, &CEditBox::IsFocused); };

        Focus(fields[1]);
        Type(u"ab");
        EXPECT_EQ(HitScan(SCAN_DOWN), fields[2]);
        EXPECT_EQ(focusedFields(), 1) << inList;
        EXPECT_EQ(Committed(), Values{u"ab"});

        Focus(fields[1]);
        Type(u"cd");
        ClickAt(CentreOf(fields[2]->GetView()));
        Rest();
        EXPECT_EQ(Focused(), fields[2]);
        EXPECT_EQ(focusedFields(), 1) << inList;
        EXPECT_EQ(Committed(), Values{u"cd"});
        parent->GetView()->RemoveFromParent();
    }
}

TEST(NumberRangeArithmetic, NeverWraps) {
    constexpr NumberRange kAll{0, -1, 10};
    EXPECT_TRUE(IsInRange(INT64_MIN, kAll, Uint64));
    EXPECT_EQ(StepValue(-5, true, kAll, Uint64), -5);
    EXPECT_EQ(StepValue(5, false, kAll, Uint64), 5);
    EXPECT_EQ(StepValue(INT64_MAX, true, {INT64_MIN, INT64_MAX, 1}, Int64), INT64_MAX);
    EXPECT_EQ(SnapToStep(-1, {-10, 10, 4}), -2);
}

}  // namespace
}  // namespace foyer::test
