// F9's search of the settings by their prompts, and F3's list of favourite questions.
#include "base/protocol.h"
#include "base/text.h"
#include "engine/forms/form_set.h"
#include "engine/hii/strings.h"
#include "foyer/main_form_set.h"
#include "foyer/setup_variable.h"
#include "gui/widgets/containers/tree_node.h"
#include "setupui/bridge/question.h"
#include "setupui/model/page_display.h"
#include "setupui/pages/favourite_list.h"
#include "setupui/pages/search_page.h"
#include "tests/firmware/hii.h"
#include "tests/support/gui.h"
#include "tests/support/ifr_builder.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Checks two ways to a setting other than its own tab: a search by prompt, and a page of shortcuts
// to favourite questions. The search tests use the page through keys or call RunSearch directly,
// and change a hit in its own row. The favourites tests pick questions from a tree, follow their
// shortcuts and start setup again to see what was kept. What links the boots is the stored
// favourites and a separate mark that tells a list emptied by the user from one never touched. One
// test also replaces the main forms between two boots, so a stored shortcut meets forms that have
// changed.
class Search : public SetupTest {
protected:
    void SetUp() override { EnterSetup(); }

    // Needs the search page to be open, and leaves the result or message on the screen.
    void Query(std::u16string_view text) {
        for (const char16_t character : text) Press(character);
        Press(kEnter);
    }
};

TEST_F(Search, RefusesShortQueriesAndSaysWhenNothingMatches) {
    Press(Scan(SCAN_F9));
    ASSERT_TRUE(Shows(u"Search"));
    Query(u"a");
    EXPECT_THAT(Texts(), ElementsAre(u"A query requires a minimum of two characters.", u"Ok"));
    Press(kEnter);
    Query(u"zz");
    // The message quotes ZZ and not AZZ, so the refused "a" did not stay in the field.
    EXPECT_THAT(Texts(), ElementsAre(u"Not Found", u"Your Search 'ZZ' did not match any results.", u"Ok"));
    Press(kEnter);
    EXPECT_TRUE(Shows(u"Exit"));

    // A query of 32 characters is taken and quoted whole, so none of it is cut off on the way to
    // the message.
    const std::u16string full(32, u'q');
    Query(full);
    EXPECT_TRUE(Shows(u"Your Search '" + ToUpper(full) + u"' did not match any results."));
    Press({kEnter, kEscape});
    EXPECT_TRUE(Shows(u"BIOS Information"));
}

TEST_F(Search, MatchesEnglishPromptsInEitherCaseAndSkipsHiddenForms) {
    const auto found = RunSearch(u"fAsT bOoT");
    // Two empty results would be equal in size as well, so the comparison below needs this check.
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(RunSearch(u"FAST BOOT").size(), found.size());
    EXPECT_THAT(RunSearch(u"\u00e9"), IsEmpty());
    // One letter is enough here because the minimum of two is the page's rule and not RunSearch's.
    // Such a broad query gives many hits among which one from the hidden form would show.
    for (const MyFavEntry& hit : RunSearch(u"e")) EXPECT_NE(hit.formId, 10005);
}

TEST_F(Search, AHitIsChangedInPlaceAndSaved) {
    Press(Scan(SCAN_F9));
    Query(u"fast boot");
    EXPECT_EQ(ValueOf(u"Fast Boot"), u"Disabled");
    SaveScreenshot("search");
    Choose(u"Fast Boot", u"Enabled");
    EXPECT_EQ(ValueOf(u"Fast Boot"), u"Enabled");
    Press(kEscape);
    ASSERT_TRUE(Shows(u"BIOS Information"));
    Press(Scan(SCAN_F10));
    // An edit made on the search page joins the same list of changes as one made on its own page.
    EXPECT_THAT(Texts(), Contains(u"Fast Boot [Disabled]->[Enabled]"));
    Press(kEnter);
    ASSERT_EQ(Machine().Finish(), GuestState::Reset);
    EXPECT_EQ(VariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid)->fastBoot, 1);
}

// Opening the page is left to each test and not done in SetUp, since some tests first run a whole
// boot or arrange a change to the forms.
class Favourites : public SetupTest {
protected:
    void OpenFavourites() {
        EnterSetup();
        Press(Scan(SCAN_F3));
        ASSERT_TRUE(Shows(u"My Favorite & Shortcut"));
    }
    void SaveAndReset() {
        Press({Scan(SCAN_F10), kEnter});
        ASSERT_EQ(Machine().Finish(), GuestState::Reset);
    }

    // The tests ask again after each change to the list instead of holding on to an earlier
    // result.
    static std::vector<ModelNode*> Shortcuts() { return NodesOfKind(WidgetKind::SideButtonItem); }
    static std::vector<std::u16string> ShortcutTexts() {
        std::vector<std::u16string> texts;
        for (const ModelNode* item : Shortcuts()) texts.push_back(std::get<std::u16string>(item->ShownValue()));
        return texts;
    }
    // The question of the focused row, on the form that a shortcut led to.
    static const ControlRecord* FocusedQuestion() {
        // The focus is on a widget inside the row, and the row above it carries the question.
        // Without a focus or a parent there is none to return.
        const ModelNode* focused = FocusedNode();
        return focused && focused->Parent() ? focused->Parent()->Descriptor().control : nullptr;
    }
    // Holds 1 once Delete All has emptied the list and 0 after an addition or a recovery. It has
    // no value if the variable does not exist.
    static std::optional<uint8_t> EmptiedMark() { return VariableAs<uint8_t>(u"CheckFavDelAll", kFavouritesGuid); }

    // Walks down the tree with the arrow keys, opening every sub-menu on the way.
    void FocusTreeItem(std::u16string_view prompt) {
        // The bound keeps a prompt that is not in the tree from looping forever; the search then
        // ends in the failure below.
        for (int step = 0; step < 300; ++step) {
            ModelNode* focused = FocusedNode();
            ASSERT_NE(focused, nullptr);
            if (focused->Kind() == WidgetKind::TreeNode &&
                focused->ShownValue() == SettingValue(std::u16string(prompt))) {
                return;
            }
            // Right opens a sub-menu, so the Down after it goes to the first child and not past
            // the whole branch. An item without children needs no Right.
            if (!focused->Children().empty()) Press(Scan(SCAN_RIGHT));
            Press(Scan(SCAN_DOWN));
        }
        FAIL() << "the tree has no " << Narrow(prompt);
    }

    void ClickNode(const ModelNode& node) {
        // The pointer arrives, presses and releases. Settling after each step lets setup handle
        // them as three events.
        for (const uint8_t buttons : {0, 1, 0}) {
            QueuePointer(CentreOf(node.GetView()), buttons);
            Machine().Settle();
        }
    }
};

TEST_F(Favourites, AQuestionIsAddedOnceAndItsShortcutLeadsToIt) {
    RunBoot([&] {
        OpenFavourites();
        // Clears the defaults, so the list can be compared exactly with what the test adds.
        Click(u"Delete All");
        EXPECT_THAT(ShortcutTexts(), IsEmpty());
        EXPECT_EQ(EmptiedMark(), 1);

        Click(u"Boot");
        FocusTreeItem(u"Fast Boot");
        // The second Enter asks for the same question again, and the list must still hold it once.
        Press({kEnter, kEnter});
        EXPECT_THAT(ShortcutTexts(), ElementsAre(u"Fast Boot"));
        // The mark is cleared by the addition itself, before anything is saved.
        EXPECT_EQ(EmptiedMark(), 0);
        SaveScreenshot("favourites");

        ClickNode(*Shortcuts().front());
        EXPECT_FALSE(Shows(u"My Favorite & Shortcut"));
        const ControlRecord* focused = FocusedQuestion();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(QuestionPrompt(*focused), u"Fast Boot");
        SaveAndReset();
    });
    OpenFavourites();
    EXPECT_THAT(ShortcutTexts(), ElementsAre(u"Fast Boot"));
}

// A sub-menu is a shortcut as well: to its row, from which it opens.
TEST_F(Favourites, ASubMenuIsAddedAndItsShortcutLeadsToIt) {
    OpenFavourites();
    Click(u"Delete All");
    Click(u"Main");
    FocusTreeItem(u"Security");
    Press(kEnter);
    EXPECT_THAT(ShortcutTexts(), ElementsAre(u"Security"));
    ASSERT_FALSE(Shortcuts().empty());
    ClickNode(*Shortcuts().front());
    const ControlRecord* focused = FocusedQuestion();
    // The shortcut ends on the row that opens the sub-menu, and not on a question inside it.
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->type, ControlType::Submenu);
    EXPECT_EQ(QuestionPrompt(*focused), u"Security");
}

// The main forms as a newer firmware may have them: with a check box ahead of the question, which holds no ops.
void AddCheckboxAhead(std::u16string_view prompt) {
    for (const EFI_HII_HANDLE handle : ListPackageListHandles()) {
        const Result<FormSet> formSet = ExportFormsPackage(handle);
        if (!formSet || formSet->id.guid != kMainFormSetGuid) continue;
        ifr::Ops changed;
        size_t added = 0;
        // The ops are copied byte for byte in their order, and the check box goes in directly
        // ahead of the question whose prompt matches.
        for (IfrOp op = formSet->stream->Root(); op; op = op.Next()) {
            const EFI_IFR_QUESTION_HEADER question = QuestionHeader(op);
            if (IsQuestion(op) && LookupHiiString(handle, question.Header.Prompt, "en-US") == prompt) {
                // The prompt borrows the string of the question's own help, so the new forms need
                // no string added.
                changed += ifr::Checkbox({.id = 0x7FF0, .store = 0, .prompt = question.Header.Help});
                ++added;
            }
            changed.bytes.insert(changed.bytes.end(), op.Data().begin(), op.Data().end());
        }
        // The prompt has to be found exactly once. None would leave the forms unchanged, and two
        // would insert the same question id twice.
        ASSERT_EQ(added, 1u);
        const auto list = MakePackageList(kMainFormSetGuid, {ifr::FormsPackage(changed)});
        auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
        // An update replaces the kinds of package that the new list holds. It holds forms only, so
        // the strings that the prompts refer to stay in place.
        ASSERT_EQ(database->UpdatePackageList(database, handle,
                                              reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data())),
                  EFI_SUCCESS);
        return;
    }
    FAIL() << "no main forms";
}

TEST_F(Favourites, AShortcutStillLeadsToItsQuestionOnceItsFormHasGainedOne) {
    RunBoot([&] {
        OpenFavourites();
        Click(u"Delete All");
        Click(u"Boot");
        FocusTreeItem(u"Fast Boot");
        Press({kEnter, kEnter});
        Press(kEscape);
        SaveAndReset();
    });
    // The change is set up after the first boot has stored the shortcut, so only the second boot
    // sees the longer form.
    beforeHandOver = [] { AddCheckboxAhead(u"Fast Boot"); };
    OpenFavourites();
    EXPECT_THAT(ShortcutTexts(), ElementsAre(u"Fast Boot"));
    ASSERT_FALSE(Shortcuts().empty());
    ClickNode(*Shortcuts().front());
    const ControlRecord* focused = FocusedQuestion();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(QuestionPrompt(*focused), u"Fast Boot");
    // The favourite and the search must name the question by the same entry in the changed form.
    EXPECT_THAT(RunSearch(u"fast boot"), Contains(FavouriteEntryOf(*focused)));
}

TEST_F(Favourites, DeleteAllAndRecoverDefaultReachTheNextBoot) {
    RunBoot([&] {
        OpenFavourites();
        EXPECT_FALSE(ShortcutTexts().empty());
        Click(u"Delete All");
        Press(kEscape);
        SaveAndReset();
    });
    OpenFavourites();
    EXPECT_THAT(ShortcutTexts(), IsEmpty()) << "the defaults stay away once the user has emptied the list";

    Click(u"Recover Default");
    // The expected number is taken from the function that builds the defaults, so a change to them
    // does not break the test.
    const size_t defaults = BuildDefaultFavorites().size();
    EXPECT_GT(defaults, 0u);
    EXPECT_EQ(ShortcutTexts().size(), defaults);
    EXPECT_EQ(EmptiedMark(), 0);

    // The focus is moved from within setup's own run, and the Delete key then acts on the last
    // shortcut.
    RunInSetup([] { FocusNode(*Shortcuts().back()); });
    Press(Scan(SCAN_DELETE));
    EXPECT_EQ(ShortcutTexts().size(), defaults - 1);
    EXPECT_EQ(FocusedNode(), Shortcuts().back()) << "the focus moves to the one before";
}

// The two picture buttons left of "expand all" page the tree, down and back up.
// A form's tree is made once: a second visit finds it as it was left, opened where the user opened it.
TEST_F(Favourites, ATreeKeepsWhatWasOpenedInItAcrossVisits) {
    OpenFavourites();
    Click(u"Main");
    FocusTreeItem(u"Security");
    Press(Scan(SCAN_RIGHT));
    const ModelNode* security = FocusedNode();
    ASSERT_NE(security, nullptr);
    ASSERT_TRUE(security->WidgetAs<CTreeNodeContainer>()->IsExpanded());
    Click(u"Boot");
    Press(kEscape);
    ASSERT_FALSE(Shows(u"My Favorite & Shortcut"));

    Press(Scan(SCAN_F3));
    Click(u"Main");
    const auto items = NodesOfKind(WidgetKind::TreeNode);
    // Trees of forms visited earlier remain as nodes, so an item with this prompt may also sit in
    // one not on show. The dormant check on the parent leaves those out.
    const auto shown = std::ranges::find_if(items, [](const ModelNode* item) {
        return item->ShownValue() == SettingValue(std::u16string(u"Security")) && !item->Parent()->IsDormant();
    });
    ASSERT_NE(shown, items.end());
    // The same address shows that the tree was kept and not built anew in the same state.
    EXPECT_EQ(*shown, security);
    EXPECT_TRUE((*shown)->WidgetAs<CTreeNodeContainer>()->IsExpanded());
}

TEST_F(Favourites, TheTreeToolbarPagesTheTree) {
    OpenFavourites();
    Click(u"Advanced");
    // Opening everything makes the tree longer than its view, without which there would be nothing
    // to page.
    Click(u"expand all");
    const auto lists = NodesOfKind(WidgetKind::VerticalList);
    // Takes the list that is on show and whose first child is a tree item, which passes over other
    // lists on the page.
    const auto tree = std::ranges::find_if(lists, [](const ModelNode* list) {
        return !list->IsDormant() && !list->Children().empty() &&
               list->Children().front()->Kind() == WidgetKind::TreeNode;
    });
    ASSERT_NE(tree, lists.end());
    const CView* rows = (*tree)->GetWidget()->GetContentView();
    // The content moves up as the list scrolls down, so its y is negative: -200 means 200
    // scrolled.
    const auto scrolled = [rows] { return -rows->GetY(); };

    std::vector<ModelNode*> pagers;
    for (ModelNode* button : NodesOfKind(WidgetKind::PushButton)) {
        // The two buttons are known only by their width and height on the screen. The count below
        // catches a layout in which that no longer picks out exactly two.
        if (button->GetView()->GetWidth() == 24 && button->GetView()->GetAbsY() == 629) pagers.push_back(button);
    }
    ASSERT_EQ(pagers.size(), 2u);
    ClickNode(*pagers[1]);
    const int afterOnePage = scrolled();
    EXPECT_GT(afterOnePage, 0);
    ClickNode(*pagers[1]);
    EXPECT_GT(scrolled(), afterOnePage);
    ClickNode(*pagers[0]);
    ClickNode(*pagers[0]);
    // Two pages up undo the two pages down and end exactly at the top.
    EXPECT_EQ(scrolled(), 0);
}

}  // namespace
}  // namespace foyer::test
