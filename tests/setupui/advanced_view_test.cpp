// The advanced view's tabs: each keeps the sub-page where it was left, the favourites' sub-pages lead back to the
// favourites, and a tab's page slides in unless the setting says not to. Escape belongs to the form it is pressed in;
// around the forms it leads to the front page.
#include "setupui/advanced/advanced_view.h"

#include "engine/forms/tables.h"
#include "engine/variables/cache.h"
#include "foyer/setup_variable.h"
#include "generated/strings.h"
#include "gui/application.h"
#include "gui/text/tooltip.h"
#include "setupui/bridge/question.h"
#include "setupui/model/page_display.h"
#include "setupui/model/tool_tip.h"
#include "setupui/pages/favourite_list.h"
#include "setupui/pages/front_page.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/services.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

class AdvancedView : public SetupTest {
protected:
    void SetUp() override { EnterSetup(); }

    static const CView* ViewOf(std::u16string_view text) {
        const ModelNode* node = FindNode(*ShownPage(), [text](ModelNode& found) {
            return found.GetView() && found.GetView()->IsVisible() &&
                   found.ShownValue() == SettingValue(std::u16string(text));
        });
        return node ? node->GetView() : nullptr;
    }
};

TEST_F(AdvancedView, ATabComesBackToTheSubPageWhereItWasLeft) {
    Open({u"Advanced", u"SATA Configuration"});
    ASSERT_TRUE(Shows(u"SATA Mode"));
    Open({u"Main"});
    EXPECT_FALSE(Shows(u"SATA Mode"));
    Open({u"Advanced"});
    EXPECT_TRUE(Shows(u"SATA Mode"));
}

const ModelNode* TabNode(std::u16string_view title) {
    return FindNode(*ShownPage(), [title](ModelNode& node) {
        return node.Kind() == WidgetKind::PushButton && node.Parent() &&
               node.Parent()->Kind() == WidgetKind::HorizontalList &&
               node.ShownValue() == SettingValue(std::u16string(title));
    });
}

std::u16string FocusedPrompt() {
    for (ModelNode* node = FocusedNode(); node; node = node->Parent()) {
        if (node->Descriptor().control) return QuestionPrompt(*node->Descriptor().control);
    }
    return u"(no question)";
}

// A tab opens its form at the top; the question last used there is sought out again only on a form whose rows were
// made anew, as those that list the boot options are.
TEST_F(AdvancedView, ATabOpensItsFormAtTheFirstQuestion) {
    Open({u"Tuning"});
    const std::u16string first = FocusedPrompt();
    Focus(u"CPU Core Ratio");
    ASSERT_NE(first, u"CPU Core Ratio");
    Open({u"Main"});
    Open({u"Tuning"});
    EXPECT_EQ(FocusedPrompt(), first);

    Open({u"Boot"});
    Focus(u"Add New Boot Option");
    Open({u"Main"});
    Open({u"Boot"});
    EXPECT_EQ(FocusedPrompt(), u"Add New Boot Option");
}

// Setup entered again from the front page opens on the current tab's own form, at its top, wherever on the tab it was
// left: a question further down, on a form whose rows are made anew or not, or a sub-page.
TEST_F(AdvancedView, SetupEnteredAgainStartsAtTheTabsFirstQuestion) {
    const auto enterAgain = [this] {
        RunInSetup(ShowFrontPage);
        EXPECT_TRUE(Shows(u"Start"));
        Click(u"Setup");
        EXPECT_TRUE(IsAdvancedViewShown());
        return FocusedPrompt();
    };
    RunInSetup([] {
        const auto setup = FindVariableByName(kSetupVariableName, kSetupVariableGuid);
        ASSERT_TRUE(setup);
        const uint8_t advanced = 0;
        CurrentCache().Write(*setup, offsetof(SetupVariable, startInSimplifiedView), AsBytes(advanced));
    });
    Open({u"Boot"});
    const std::u16string bootFirst = FocusedPrompt();
    Focus(u"Add New Boot Option");
    EXPECT_EQ(enterAgain(), bootFirst);

    Open({u"Tuning"});
    const std::u16string tuningFirst = FocusedPrompt();
    Focus(u"CPU Core Ratio");
    ASSERT_NE(FocusedPrompt(), tuningFirst);
    EXPECT_EQ(enterAgain(), tuningFirst);

    Open({u"Advanced"});
    const std::u16string advancedFirst = FocusedPrompt();
    Activate(u"SATA Configuration");
    ASSERT_TRUE(Shows(u"SATA Mode"));
    EXPECT_EQ(enterAgain(), advancedFirst);
    EXPECT_FALSE(Shows(u"SATA Mode"));
}

// Back from the simplified page, the focus is on the tab last activated, whatever it was on below it.
TEST_F(AdvancedView, F7BothWaysComesBackToTheLastTab) {
    Open({u"Advanced"});
    const ModelNode* tab = TabNode(u"Advanced");
    ASSERT_NE(tab, nullptr);
    Focus(u"SATA Configuration");
    Press(Scan(SCAN_F7));
    ASSERT_TRUE(IsJyxPageShown());
    Press(Scan(SCAN_F7));
    ASSERT_TRUE(IsAdvancedViewShown());
    EXPECT_EQ(FocusedNode(), tab);
}

TEST_F(AdvancedView, BackFromASubPageOfTheFavouritesLeadsToTheFavourites) {
    RunInSetup([] {
        for (const PageRecord& page : Tables().pages) {
            for (const ControlRecord& control : page.controls) {
                if (QuestionPrompt(control) == u"SATA Configuration") Favourites().push_back(FavouriteEntryOf(control));
            }
        }
    });
    Open({u"My Favorites", u"SATA Configuration"});
    ASSERT_TRUE(Shows(u"SATA Mode"));
    Press(kEscape);
    EXPECT_FALSE(Shows(u"SATA Mode"));
    EXPECT_TRUE(Shows(u"SATA Configuration"));
    EXPECT_FALSE(Shows(u"CPU Configuration")) << "the back button went to the sub-page's own parent";
}

// Left on a sub-page, the favourites tab comes back there, but to the list itself once the list has changed.
TEST_F(AdvancedView, TheFavouritesTabOpensOnAChangedListItself) {
    const auto addFavourite = [this](std::u16string_view prompt) {
        RunInSetup([prompt] {
            for (const PageRecord& page : Tables().pages) {
                for (const ControlRecord& control : page.controls) {
                    if (QuestionPrompt(control) == prompt) Favourites().push_back(FavouriteEntryOf(control));
                }
            }
        });
    };
    addFavourite(u"SATA Configuration");
    Open({u"My Favorites", u"SATA Configuration"});
    Open({u"Main"});
    Open({u"My Favorites"});
    ASSERT_TRUE(Shows(u"SATA Mode"));

    Open({u"Main"});
    addFavourite(u"CPU Configuration");
    Open({u"My Favorites"});
    EXPECT_FALSE(Shows(u"SATA Mode"));
    EXPECT_TRUE(Shows(u"CPU Configuration"));
    Open({u"SATA Configuration"});
    Press(kEscape);
    EXPECT_TRUE(Shows(u"CPU Configuration")) << "the back button went to the sub-page's own parent";
}

// A tip with no room under the pointer: the hot keys' moves in from the right edge, the language's is not shown.
TEST_F(AdvancedView, ATipWithoutRoomUnderThePointerMovesInOrStaysHidden) {
    const CApplication& application = CApplication::GetInstance();
    const CView* tip = application.GetToolTip()->GetView();
    const CView* hotKeys = ViewOf(u"Hot Keys");
    ASSERT_NE(hotKeys, nullptr);
    const gfx::Point pointer = CentreOf(hotKeys);
    QueuePointer(pointer);
    Machine().Settle();
    ASSERT_TRUE(tip->IsVisible());
    EXPECT_EQ(application.GetToolTip()->GetText(), u"Display the hot keys list.");
    EXPECT_GT(tip->GetX(), pointer.x);
    EXPECT_LE(tip->GetBounds().right, application.GetScreenWidth());
    EXPECT_LE(tip->GetBounds().bottom, application.GetScreenHeight());

    QueuePointer({application.GetScreenWidth() - 20, 300});
    Machine().Settle();
    RunInSetup([] { ShowToolTip(str::kLanguageTip); });
    EXPECT_FALSE(tip->IsVisible());
}

// The page that a tab opens moves in from the right while it is new; with page transitions off it stands still.
class TabSwitch : public AdvancedView, public testing::WithParamInterface<bool> {};

TEST_P(TabSwitch, SlidesInUnlessTransitionsAreOff) {
    const bool transitionsOff = GetParam();
    RunInSetup([transitionsOff] {
        const auto setup = FindVariableByName(kSetupVariableName, kSetupVariableGuid);
        ASSERT_TRUE(setup);
        const auto off = static_cast<uint8_t>(transitionsOff ? 1 : 0);
        CurrentCache().Write(*setup, offsetof(SetupVariable, pageTransitionsOff), AsBytes(off));
    });
    Click(u"Advanced");
    const CView* prompt = ViewOf(u"SATA Configuration");
    ASSERT_NE(prompt, nullptr);
    const int during = prompt->GetAbsX();
    Machine().RunFor(1s);
    const int after = prompt->GetAbsX();
    if (transitionsOff) {
        EXPECT_EQ(during, after);
    } else {
        EXPECT_GT(during, after);
    }
}

INSTANTIATE_TEST_SUITE_P(AdvancedView, TabSwitch, testing::Bool());

enum class Outside { Tab, HeaderButton, BottomButton };

class EscapeOutsideTheForms : public AdvancedView, public testing::WithParamInterface<Outside> {
protected:
    // Returns what has the focus then.
    std::u16string FocusOutsideTheForms() {
        switch (GetParam()) {
        case Outside::Tab:
            // A tab keeps the focus when its form has nothing that takes it.
            RunInSetup([] { Favourites().clear(); });
            Click(u"My Favorites");
            return u"My Favorites";
        case Outside::HeaderButton: Press({Key(CHAR_TAB), Scan(SCAN_RIGHT)}); return u"English";
        case Outside::BottomButton: Press({Key(CHAR_TAB), Key(CHAR_TAB)}); return u"Last Modified";
        }
        return {};
    }

    static std::u16string Focused() {
        const ModelNode* node = FocusedNode();
        const auto* text = node ? std::get_if<std::u16string>(&node->ShownValue()) : nullptr;
        return text ? *text : u"(no text)";
    }
};

// Escape asks to leave without the changes; Yes takes them back and shows the front page, whose Setup comes back here.
// Escape on the question goes back to where the focus was.
TEST_P(EscapeOutsideTheForms, LeadsToTheFrontPageWithoutTheChanges) {
    Open({u"Tuning"});
    Choose(u"Overclock Tuner", u"Manual");
    const std::u16string focused = FocusOutsideTheForms();
    ASSERT_EQ(Focused(), focused);

    Press(kEscape);
    EXPECT_THAT(Texts(), testing::ElementsAre(u"Exit Without Saving", u"Quit without saving?", u"Ok", u"Cancel"));
    Press(kEscape);
    EXPECT_EQ(ShownPage(), &AdvancedRootNode());
    EXPECT_EQ(Focused(), focused);

    Press({kEscape, kEnter});
    EXPECT_TRUE(Shows(u"Start"));
    Click(u"Setup");
    ASSERT_TRUE(IsJyxPageShown()) << "setup opens as it did at power-on";
    Press(Scan(SCAN_F7));
    Open({u"Tuning"});
    EXPECT_EQ(ValueOf(u"Overclock Tuner"), u"Auto");
}

INSTANTIATE_TEST_SUITE_P(AdvancedView, EscapeOutsideTheForms,
                         testing::Values(Outside::Tab, Outside::HeaderButton, Outside::BottomButton));

}  // namespace
}  // namespace foyer::test
