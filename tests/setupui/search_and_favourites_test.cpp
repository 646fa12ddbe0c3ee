// F9's search of the settings by their prompts, and F3's list of favourite questions.
#include "base/text.h"
#include "foyer/setup_variable.h"
#include "setupui/pages/search_page.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Search : public SetupTest {
protected:
    void SetUp() override { EnterSetup(); }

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
    EXPECT_THAT(Texts(), ElementsAre(u"Not Found", u"Your Search 'ZZ' did not match any results.", u"Ok"));
    Press(kEnter);
    EXPECT_TRUE(Shows(u"Exit"));

    const std::u16string full(32, u'q');
    Query(full);
    EXPECT_TRUE(Shows(u"Your Search '" + ToUpper(full) + u"' did not match any results."));
    Press({kEnter, kEscape});
    EXPECT_TRUE(Shows(u"BIOS Information"));
}

TEST_F(Search, MatchesEnglishPromptsInEitherCaseAndSkipsHiddenForms) {
    const auto found = SearchQuestions(u"fAsT bOoT");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(SearchQuestions(u"FAST BOOT").size(), found.size());
    EXPECT_THAT(SearchQuestions(u"\u00e9"), IsEmpty());
    for (const MyFavEntry& hit : SearchQuestions(u"e")) EXPECT_NE(hit.formId, 10005);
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
    EXPECT_THAT(Texts(), Contains(u"Fast Boot [Disabled]->[Enabled]"));
    Press(kEnter);
    ASSERT_EQ(Machine().Finish(), GuestState::Reset);
    EXPECT_EQ(VariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid)->fastBoot, 1);
}

}  // namespace
}  // namespace foyer::test
