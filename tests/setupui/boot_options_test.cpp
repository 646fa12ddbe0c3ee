// The boot options on the Boot tab: ordering, adding and deleting them.
#include "engine/console/graphics_screen.h"
#include "engine/options/records.h"
#include "engine/post_state.h"
#include "setupui/launch.h"
#include "setupui/pages/boot_menu_page.h"
#include "tests/firmware/graphics.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Drives the Boot tab and the boot menu over load options stored as firmware variables. BootTab
// stores three bootable options and their order before setup starts; its tests change the rows on
// screen, save, and then read the variables back or boot once more to see the effect. The BootMenu
// tests add their own options, open the menu directly and compare screen pixels and recorded boot
// events. Changes on the tab reach the variables with the save, so stored values are checked after
// the reset.
class BootTab : public SetupTest {
protected:
    BootTab() {
        for (const uint16_t number : {1, 2, 3}) AddOption(number, Loader::Boots);
        PutBootOrder({1, 2, 3});
    }

    void SaveAndReset() {
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    }

    // The page and its question share one prompt, so it is activated first and then chosen from.
    // Enter closes the success box and Escape returns to the Boot tab, where ShownOrder can read
    // the rows again.
    void Delete(std::u16string_view option) {
        Activate(u"Delete Boot Option");
        Choose(u"Delete Boot Option", option);
        EXPECT_TRUE(Shows(u"Boot Option Deleted Successfully"));
        Press({kEnter, kEscape});
    }

    static std::vector<std::u16string> ShownOrder() {
        std::vector<std::u16string> order;
        // Counts up by changing the label's last character, "#1" to "#2" and so on, which works up
        // to nine rows. The first label not on screen ends the loop.
        for (std::u16string row = u"Boot Option #1"; Shows(row); ++row.back()) {
            const std::u16string name = ValueOf(row);
            // A row such as "Disabled" has no " (", so find gives npos and substr keeps the whole
            // text.
            order.push_back(name.substr(0, name.find(u" (")));  // without the drive's size
        }
        return order;
    }
};

TEST_F(BootTab, TheNextBootFollowsTheNewOrder) {
    RunBoot([&] {
        EnterSetup();
        Open({u"Boot"});
        SaveScreenshot("boot_tab");
        // Choosing an option that another row holds swaps the two: 1, 2, 3 becomes 3, 2, 1.
        Choose(u"Boot Option #1", u"Option 3");
        EXPECT_THAT(ShownOrder(), ElementsAre(u"Option 3", u"Option 2", u"Option 1"));
        Choose(u"Boot Option #2", u"Disabled");
        EXPECT_THAT(ShownOrder(), ElementsAre(u"Option 3", u"Option 1", u"Disabled"));
        SaveAndReset();
    });
    // The disabled option keeps a place in the stored order, behind the enabled ones: 3, 1 and
    // then 2.
    EXPECT_THAT(StoredBootOrder(), ElementsAre(3, 1, 2));
    Start();
    EXPECT_EQ(HandOver().Finish(), GuestState::Halted);
    EXPECT_THAT(events, ElementsAre("boot 3"));
}

TEST_F(BootTab, ADeletedOptionComesBackWithADiscardAndIsGoneAfterASave) {
    EnterSetup();
    Open({u"Boot"});
    Delete(u"Option 2");
    EXPECT_THAT(ShownOrder(), ElementsAre(u"Option 1", u"Option 3"));
    // The deletion is still pending here: the row is gone, but the variable stays until the save.
    EXPECT_THAT(VariableBytes(u"Boot0002"), Not(IsEmpty()));
    // F5 leaves the pending deletion in force; F2, the discard below, brings the option back.
    Press({Scan(SCAN_F5), kEnter});
    EXPECT_THAT(ShownOrder(), ElementsAre(u"Option 1", u"Option 3"));
    Press({Scan(SCAN_F2), kEnter});
    EXPECT_THAT(ShownOrder(), ElementsAre(u"Option 1", u"Option 2", u"Option 3"));

    // Disabled first, so that the deletion is also tried on an option that no row names any more.
    Choose(u"Boot Option #1", u"Disabled");
    Delete(u"Option 1");
    EXPECT_THAT(ShownOrder(), ElementsAre(u"Option 2", u"Option 3"));
    SaveAndReset();
    EXPECT_THAT(StoredBootOrder(), ElementsAre(2, 3));
    EXPECT_THAT(VariableBytes(u"Boot0001"), IsEmpty());
    EXPECT_THAT(VariableBytes(u"Boot0002"), Not(IsEmpty()));
}

TEST_F(BootTab, ANewOptionNamesTheFileOnTheChosenDrive) {
    Drive& second = AddUsbDrive(u"SECOND");
    // With the file on both drives the path alone does not settle the drive, so Create has to ask
    // for one.
    for (Drive* drive : {&disk, &second}) drive->Put(u"\\os.efi", MakeLoader(Loader::Boots));
    EnterSetup();
    Open({u"Boot", u"Add New Boot Option"});
    Activate(u"Create");
    EXPECT_TRUE(Shows(u"No drive has a file with this path."));
    Press(kEnter);

    Enter(u"Name", u"Rescue");
    Enter(u"File Path", u"os.efi");
    Activate(u"Create");
    EXPECT_TRUE(Shows(u"Select a Drive"));
    // Down moves from the first drive to the second, which the device path below must name.
    Press({Scan(SCAN_DOWN), kEnter});
    EXPECT_TRUE(Shows(u"Option Created"));

    EXPECT_THAT(VariableBytes(u"Boot0000"), IsEmpty()) << "the firmware takes that number back for its own menu";
    const auto option = ParseLoadOption(4, VariableBytes(u"Boot0004"));
    ASSERT_TRUE(option);
    EXPECT_EQ(option->description, u"Rescue");
    // The path was typed without a leading backslash and is stored with one.
    EXPECT_EQ(option->devicePath, DevicePath(second.path).AppendFile(u"\\os.efi"));
}

class BootMenu : public SetupTest {};

TEST_F(BootMenu, BootsTheChosenEntryAndGivesTheScreenBackWhenItReturns) {
    AddOption(1, Loader::Returns, false);
    AddOption(2, Loader::Returns);
    AddOption(3, Loader::Returns);
    EnterSetup();
    const uint32_t before = ScreenPixel(500, 150);
    RunInSetup(OpenBootMenu);
    EXPECT_THAT(Texts(), ElementsAre(u"Boot Menu", testing::_, testing::_, u"Cancel"));
    EXPECT_TRUE(Shows(u"Option 2") && Shows(u"Option 3"));
    EXPECT_FALSE(Shows(u"Option 1")) << "a disabled entry is not offered";
    Press({Scan(SCAN_DOWN), kEnter});
    EXPECT_THAT(events, testing::Contains("boot 3"));
    EXPECT_TRUE(Shows(u"BIOS Information"));
    EXPECT_EQ(ScreenPixel(500, 150), before);

    // With this flag set, choosing an entry gives a message and starts nothing. The events are
    // cleared first, or the earlier "boot 3" would still be among them.
    Post().stayInSetup = true;
    events.clear();
    RunInSetup(OpenBootMenu);
    Press(kEnter);
    EXPECT_TRUE(Shows(u"no device can be booted from here")) << testing::PrintToString(Texts());
    EXPECT_THAT(events, IsEmpty());
}

// What a program left on the screen is gone as soon as it returns, before the pages are drawn again.
TEST_F(BootMenu, TheScreenIsPutBackAsItWasWhenTheProgramReturns) {
    EnterSetup();
    const uint32_t before = ScreenPixel(500, 150);
    uint32_t returned = 0;
    RunInSetup([&returned] {
        LendScreen([] { FillGopRect({0, 0, 1024, 768}, 0xFF0000); });
        // Read inside the same call, before setup can draw again; a later reading could find a
        // redrawn page and miss a screen that was not put back.
        returned = ScreenPixel(500, 150);
    });
    // Had the pixel been this red beforehand, the comparison below would prove nothing.
    EXPECT_NE(before, 0xFF0000u);
    EXPECT_EQ(returned, before);
}

TEST_F(BootMenu, SaysSoWithoutAnyEntry) {
    EnterSetup();
    RunInSetup(OpenBootMenu);
    EXPECT_THAT(Texts(), ElementsAre(u"Boot Menu", u"The system cannot find any bootable devices.", u"Ok"));
}

// Differs from having no options at all: the menu opens with only Cancel, not with the message
// about missing devices.
TEST_F(BootMenu, OpensEmptyWhenEveryEntryIsDisabledAndCancelLeavesIt) {
    AddOption(1, Loader::Returns, false);
    AddOption(2, Loader::Returns, false);
    EnterSetup();
    RunInSetup(OpenBootMenu);
    EXPECT_THAT(Texts(), ElementsAre(u"Boot Menu", u"Cancel"));
    Press(kEnter);  // the focus waits on Cancel
    EXPECT_FALSE(Shows(u"Boot Menu"));
    EXPECT_TRUE(Shows(u"BIOS Information"));
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace foyer::test
