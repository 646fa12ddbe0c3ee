// The integrator's switches in "SIBoardItemControl", as the full-screen pages follow them.
#include "foyer/board_item_control.h"
#include "generated/images.h"
#include "setupui/model/page_display.h"
#include "setupui/pages/simplified_page.h"
#include "tests/firmware/variables.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

// Checks that the logo on four full-screen pages follows one byte of the board item variable. The
// parameter goes into that variable, and a single walk then visits the advanced view, the
// simplified page, the profile page and the flash page, repeating the same image search on each.
// The stops depend on their order, as each key press starts from where the last one led.
class BoardLogo : public SetupTest, public testing::WithParamInterface<uint8_t> {
protected:
    static bool ShowsLogo() {
        return FindNode(*ShownPage(), [](ModelNode& node) {
                   const CWidget* widget = node.GetWidget();
                   return node.Kind() == WidgetKind::StateImage && widget &&
                          widget->Looks().face[Look::Normal].packaged.id == art::kLogo.id;
               }) != nullptr;
    }
};

TEST_P(BoardLogo, IsLeftOutOfEveryPageThatShowsItWhenTheIntegratorSaysSo) {
    // Written before setup is entered, so the value is already in place when the first page is
    // shown.
    PutVariable(kBoardItemControlName, kBoardItemControlGuid,
                AsBytes(BoardItemControl{.hideLogo = GetParam(), .internetUpdate = 1}));
    // With 0 the logo is expected on all four pages, with 1 on none.
    const bool shown = GetParam() == 0;
    EnterSetup();
    EXPECT_EQ(ShowsLogo(), shown) << "advanced view";
    Press(Scan(SCAN_F7));
    ASSERT_TRUE(IsJyxPageShown());
    EXPECT_EQ(ShowsLogo(), shown) << "simplified page";
    Press(Scan(SCAN_F7));
    Open({u"Tool"});

    Activate(u"Vorn User Profile");
    ASSERT_TRUE(Shows(u"Vorn User Profile allows you to load or save the BIOS settings(*.CMO using a USB drive.)"));
    EXPECT_TRUE(Shows(u"Vorn User Profile")) << "the title stays";
    EXPECT_EQ(ShowsLogo(), shown) << "profile page";
    // Leaves the profile page for the Tool tab, where the flash utility is activated next.
    Press({kEscape, kEnter});

    Activate(u"Jyx Flash 3 Utility");
    ASSERT_TRUE(Shows(u"Please select the BIOS update method."));
    Press(kEnter);  // the storage method, chosen as it took the focus, and confirmed
    ASSERT_TRUE(Shows(u"Storage Device(s)"));
    EXPECT_TRUE(Shows(u"VORN JYX Flash 3 Utility v03.00"));
    EXPECT_EQ(ShowsLogo(), shown) << "flash page";
    if (shown) SaveScreenshot("flash_page");
}

INSTANTIATE_TEST_SUITE_P(BoardItems, BoardLogo, testing::Values(uint8_t{0}, uint8_t{1}));

}  // namespace
}  // namespace foyer::test
