// The advanced view's tabs: each keeps the sub-page where it was left, the favourites' sub-pages lead back to the
// favourites, and a tab's page slides in unless the setting says not to.
#include "engine/forms/tables.h"
#include "engine/variables/cache.h"
#include "foyer/setup_variable.h"
#include "setupui/bridge/question.h"
#include "setupui/model/page_display.h"
#include "setupui/pages/favourite_list.h"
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

}  // namespace
}  // namespace foyer::test
