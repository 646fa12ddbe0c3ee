/*
 * Checks the option list, the combo box that drops it down, and the parsers for the markup in
 * option texts. Most tests fill a widget through the helpers of the fixture class, drive it with
 * keys or clicks, and compare the events it sent with the rows it shows. The list is tested both
 * on its own and as a drop-down, since cursor, selection and scrolling are separate states that
 * keys, set values and refills change differently.
 */
#include "base/text.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/question_row.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/controls/combo_box.h"
#include "gui/widgets/controls/option_markup.h"
#include "gui/widgets/widget_context.h"
#include "tests/gui/widgets/control_fixture.h"

namespace foyer::test {
namespace {

using namespace style;
using testing::ElementsAre;

constexpr Colour kPlain = 0xFFDDDDDD;
constexpr Colour kRed = 0xFFFF0000;
// The 05 limits the text to "Hello", and the first colour is that of the text, equal to kRed.
constexpr char16_t kRedHello[] = u"[:C,05,FFFF0000,FF000000]Hello world";
constexpr Style kCombo = {Size(200, 30), FontSize(12), TextColour(kPlain), DropButtonWidth(20), DropButtonHeight(20)};

OptionTexts Numbered(int count) {
    OptionTexts options;
    for (int i = 0; i < count; ++i) options.items.push_back(u"Option " + SignedText(i));
    return options;
}

// A row counts as shown only if it lies wholly within the list, so one that is cut by a pixel does
// not.
bool Shows(const COptionList* list, int row) {
    return list->GetView()->GetBounds().Contains(list->Rows()[row]->GetView()->GetBounds());
}

class Options : public ControlTest {
protected:
    // The style gives no height, so the list works it out from its rows.
    COptionList* List(OptionTexts options, int selected = 0) {
        return MakeFilled<COptionList>({Width(200), FontSize(12)}, SettingValueType::Choice, OptionIndex{selected},
                                       options);
    }
    CComboBox* Combo(OptionTexts options, int selected = 0, CWidget* parent = nullptr) {
        return MakeFilled<CComboBox>(kCombo, SettingValueType::Choice, OptionIndex{selected}, options, parent);
    }
    // Asking also uses the events up, so a test that asks again sees only the newer ones.
    std::vector<int> Chosen() { return Arguments(WidgetEvent::Activated); }
};

TEST_F(Options, AListShowsTenRowsAndScrollsToItsCursor) {
    const COptionList* list = List(Numbered(25));
    EXPECT_EQ(list->GetView()->GetHeight(), 10 * list->Rows()[0]->GetView()->GetHeight() + 8);
    // The rows stand 3 inside the frame's edge, so the row that stood at the top of the other end is cut by a pixel,
    // and Page Up counts it as out of sight.
    const struct {
        uint16_t key;
        int cursor, firstShown;
    } steps[] = {{SCAN_PAGE_UP, 0, 0}, {SCAN_PAGE_DOWN, 19, 10}, {SCAN_DOWN, 20, 11}, {SCAN_END, 24, 15},
                 {SCAN_DOWN, 24, 15},  {SCAN_PAGE_UP, 6, 6},     {SCAN_HOME, 0, 0}};
    // Each step goes on from the one before. Page Down leaves rows 0 to 9 for 10 to 19 with the
    // cursor on the last. After End, row 16 is the first that counts as whole, so Page Up goes ten
    // back from there, to 6.
    for (const auto& step : steps) {
        HitScan(step.key);
        EXPECT_EQ(list->GetCursor(), step.cursor);
        EXPECT_TRUE(Shows(list, step.firstShown) && Shows(list, step.firstShown + 9)) << step.cursor;
    }
}

TEST_F(Options, TheRowsLeaveRoomForTheFrameAndTheThumb) {
    // Three rows fit and 25 must scroll, yet the width given up is 14 in both cases, so the rows
    // do not change width when a thumb is needed.
    for (const int count : {3, 25}) {
        const COptionList* list = List(Numbered(count));
        HitScan(SCAN_END);
        const gfx::Rect frame = list->GetView()->GetBounds();
        const gfx::Rect last = list->Rows()[count - 1]->GetView()->GetBounds();
        EXPECT_EQ(last.left, frame.left + 1) << count;
        EXPECT_EQ(last.Width(), frame.Width() - 14) << count;
        if (count > 10) EXPECT_EQ(last.bottom, frame.bottom - 6);
    }
}

TEST_F(Options, ASetValueMovesTheCursorButNotTheRows) {
    COptionList* list = List(Numbered(25));
    list->SetValue(OptionIndex{20});
    EXPECT_EQ(list->GetCursor(), 20);
    // The cursor is now out of sight. Only the next key brings it back into view, as the Down
    // below shows.
    EXPECT_TRUE(Shows(list, 0) && !Shows(list, 20));
    EXPECT_TRUE(list->Rows()[20]->IsFocused() && !list->Rows()[0]->IsFocused());
    HitScan(SCAN_DOWN);
    EXPECT_TRUE(Shows(list, 21));
}

TEST_F(Options, ARefillReusesTheRowsAndShowsItsOwnColours) {
    COptionList* list = List({{u"Plain", kRedHello, u"Third"}});
    // A copy of the pointers, to compare with the rows after the refill: the first three must be
    // the same objects, and only the fourth is new.
    const std::vector<CListItem*> before(list->Rows().begin(), list->Rows().end());
    EXPECT_EQ(before[1]->GetLabel()->GetView()->GetForegroundColour(), kRed);
    list->SetOptions(OptionTexts{{u"One", u"Two", u"Three", u"Four"}});
    EXPECT_THAT(list->Rows().first(3), testing::ElementsAreArray(before));
    EXPECT_EQ(list->Rows()[1]->GetText(), u"Two");
    // A reused row must lose the colour that an earlier text's markup gave it.
    EXPECT_NE(list->Rows()[1]->GetLabel()->GetView()->GetForegroundColour(), kRed);

    // Without any options the list keeps the rows that it has.
    list->SetOptions(WidgetOptions{});
    EXPECT_EQ(list->Rows().size(), 4u);
    EXPECT_EQ(list->GetContentView()->Children().size(), 4u);
}

TEST_F(Options, PlusAndMinusWrapAndLeaveTheListListening) {
    const COptionList* list = List(Numbered(3), 2);
    Type(u"+-\r");
    ClickAt(CentreOf(list->Rows()[1]->GetView()));
    // From 2, plus wraps to 0, minus wraps back to 2, Enter chooses that 2 again, and the click
    // chooses 1. Each of the four is reported.
    EXPECT_THAT(Chosen(), ElementsAre(0, 2, 2, 1));
}

TEST_F(Options, EscapeShowsTheSelectionAgain) {
    const COptionList* list = List(Numbered(3));
    Press({kDown, kEscape});
    EXPECT_EQ(Take(WidgetEvent::Cancelled).size(), 1u);
    EXPECT_TRUE(list->Rows()[0]->IsFocused() && !list->Rows()[1]->IsFocused());
}

TEST_F(Options, AShorterRefillAndWildIndexesLeaveOnlyRealRows) {
    COptionList* list = List(Numbered(8), 7);
    list->SetOptions(Numbered(2));
    EXPECT_EQ(list->GetContentView()->Children().size(), 2u);
    // One index below the two rows and one just past them. Escape puts the cursor back on the
    // selection, and Enter then reports row 1, the last real one, both times.
    for (const int index : {-1, 2}) {
        list->SetValue(OptionIndex{index});
        Press({kEscape, kEnter});
    }
    // An empty list of texts, unlike no options at all, does remove the rows, so neither key adds
    // a choice to the two above.
    list->SetOptions(OptionTexts{});
    Type(u"+\r");
    EXPECT_THAT(Chosen(), ElementsAre(1, 1));
}

TEST_F(Options, TheKeysPickTheSecondOptionAfterTheSelection) {
    const CComboBox* combo = Combo(Numbered(25), 17);
    Press(kEnter);
    // An open drop-down keeps the interface from being idle, and closing it must end that.
    EXPECT_TRUE(combo->IsOpen() && !GuiIdle() && Shows(combo->GetDropDown(), 17));
    Press({kDown, kDown, kEnter});
    EXPECT_EQ(Committed(), Values{OptionIndex{19}});
    EXPECT_TRUE(!combo->IsOpen() && GuiIdle());

    // Neither that choice, which the owner did not set, nor an abandoned cursor is where '+' starts from.
    Press({kEnter, kUp, kEscape, u'+'});
    // One after the 17 that the owner set. Counting from the choice just made would give 20.
    EXPECT_THAT(Chosen(), ElementsAre(18));
    EXPECT_FALSE(combo->IsOpen());
}

TEST_F(Options, ADropDownIsTitlesHighForUpToTenRows) {
    for (const int count : {3, 15}) {
        const CComboBox* combo = Combo(Numbered(count));
        Focus(combo);
        Press(kEnter);
        const int title = combo->GetLabel()->GetView()->GetHeight();
        // As a drop-down the list takes its height from the title, without the 8 extra pixels that
        // it has on its own.
        EXPECT_EQ(combo->GetDropDown()->GetView()->GetHeight(), title * std::min(count, 10)) << count;
        Press(kEscape);
    }
}

TEST_F(Options, ThePointerOpensChoosesAndDismissesAboveTheRowsOfAPage) {
    auto* page = Make<CVerticalListContainer>(Make<CPageContainer>(nullptr, {Size(400, 300)}), {Size(400, 300)});
    std::vector<CComboBox*> combos;
    // Nine rows of 32 take up 288 of the page's 300, so the first combo box has room below it and
    // the last one has to open upwards.
    while (combos.size() < 9)
        combos.push_back(Combo(Numbered(4), 0, Make<CQuestionRowContainer>(page, {Size(380, 32)})));
    Rest();

    for (const CComboBox* combo : {combos.front(), combos.back()}) {
        const gfx::Rect title = combo->GetView()->GetBounds();
        // 10 from the right edge is within the drop button, which is 20 wide. The click on the
        // centre further down opens the list as well.
        ClickAt({title.right - 10, title.top + 15});
        const gfx::Rect list = combo->GetDropDown()->GetView()->GetBounds();
        EXPECT_TRUE(combo == combos.front() ? list.top >= title.bottom : list.bottom <= title.top);
        ClickAt(CentreOf(combo->GetDropDown()->Rows()[2]->GetView()));
        EXPECT_THAT(Chosen(), ElementsAre(2));
        EXPECT_EQ(combo->GetView()->GetBounds(), title);

        ClickAt(CentreOf(combo->GetView()));
        EXPECT_TRUE(combo->IsOpen());
        // Right of the rows, which are 380 wide, and so outside both the title and the list.
        ClickAt({390, 150});
        EXPECT_FALSE(combo->IsOpen());
    }
    // Raising a row for its drop-down has not changed the order in which the keys walk.
    Focus(combos[0]);
    EXPECT_EQ(Hit(kDown), combos[1]);
}

TEST_F(Options, TheOwnerMayDestroyAComboBoxOnHearingItsChoice) {
    CComboBox* combo = Combo(Numbered(3));
    // The callback runs while the combo box is still handling the click. Once it returns, the
    // widget is out of the tree, so code that sends the event must not touch its members
    // afterwards.
    combo->SetCallback([combo](void*, WidgetAction&) { combo->GetView()->RemoveFromParent(); });
    Press(kEnter);
    ClickAt(CentreOf(combo->GetDropDown()->Rows()[1]->GetView()));
    EXPECT_EQ(Focused(), nullptr);
}

TEST_F(Options, AMarkupColoursOnlyItsOwnOption) {
    CComboBox* combo = Combo({{u"Plain", kRedHello, u"Third"}}, 1);
    const CView* title = combo->GetLabel()->GetView();
    EXPECT_EQ(combo->GetText(), u"Hello");
    EXPECT_EQ(title->GetForegroundColour(), kRed);
    // The title follows the selected option and drops the colour, while row 1 keeps its own.
    combo->SetValue(OptionIndex{0});
    EXPECT_EQ(title->GetForegroundColour(), kPlain);
    Press(kEnter);
    const CListItem* row = combo->GetDropDown()->Rows()[1];
    EXPECT_EQ(row->GetText(), u"Hello");
    EXPECT_EQ(row->GetLabel()->GetView()->GetForegroundColour(), kRed);
}

TEST_F(Options, ATagTakesOverTheTitleAndIsNoRow) {
    CComboBox* combo = Combo({{u"Off", u"On", u"[:T,04,R,000]Warning"}});
    // The 04 cuts "Warning" to "Warn".
    EXPECT_EQ(combo->GetText(), u"Warn");
    EXPECT_FALSE(combo->GetView()->HasBorder());
    combo->SetOptions(OptionTexts{{u"Off", u"On", u"[:N,04,R,000]Warning"}});
    EXPECT_EQ(combo->GetText(), u"Off");
    EXPECT_TRUE(combo->GetView()->HasBorder());
    Press({kEnter, Scan(SCAN_END), kEnter});
    // With N the third text is not a tag and leaves the title alone, but it is no row either: End
    // stops at index 1.
    EXPECT_THAT(Chosen(), ElementsAre(1));
}

TEST(OptionMarkup, IsNotReadPastItsEnd) {
    const auto cut = ParseRowColourMarkup(u"[:C,05,FFFF");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->text, u"");
    // The digits end with the text, so the four that are there give 0xFFFF and nothing beyond is
    // read.
    EXPECT_EQ(cut->textColour, 0xFFFFu);
    // The length is hexadecimal, and FF is far more than the two characters left, so the text is
    // taken to its end.
    EXPECT_EQ(ParseRowColourMarkup(u"[:C,FF,ffFF0000,FF000000]Hi")->text, u"Hi");
    // Small letters count as zero digits, so the leading ff gives an alpha of 0.
    EXPECT_EQ(ParseRowColourMarkup(u"[:C,FF,ffFF0000,FF000000]Hi")->textColour, 0x00FF0000u);
    // A tag cut off before its length is no tag, while one that lacks only its text, as below, is
    // a tag with an empty text.
    EXPECT_FALSE(ParseComboTag(std::vector<std::u16string>{u"", u"", u"[:T"}));
    EXPECT_EQ(ParseComboTag(std::vector<std::u16string>{u"", u"", u"[:T,FF,R,000]"})->text, u"");
}

}  // namespace
}  // namespace foyer::test
