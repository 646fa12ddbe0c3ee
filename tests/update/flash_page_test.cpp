// The flash update's pages, opened from the Tool tab: the choice of method, and the drives and folders of the storage
// road. Flashing needs the update driver of an image, which only the machine in the emulator can start.
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

constexpr std::u16string_view kMethodQuestion = u"Please select the BIOS update method.";
constexpr std::u16string_view kNetworkQuestion =
    u"Updating the BIOS via the Internet enables the network-related items, then reboots the system automatically. "
    u"Continue?";

class FlashPage : public SetupTest {
protected:
    void SetUp() override {
        EnterSetup();
        Open({u"Tool"});
        Activate(u"Jyx Flash 3 Utility");
        ASSERT_TRUE(Shows(kMethodQuestion));
    }
};

// A method button is taken as it gets the focus, so one more Enter, on it or on Next, goes on with it.
TEST_F(FlashPage, OneEnterOnStorageGoesOnWithIt) {
    Press(kEnter);
    EXPECT_TRUE(Shows(u"Storage Device(s)"));
    EXPECT_FALSE(Shows(kMethodQuestion));
}

TEST_F(FlashPage, OneEnterOnTheInternetGoesOnWithIt) {
    Press({Scan(SCAN_RIGHT), kEnter});
    EXPECT_TRUE(Shows(kNetworkQuestion));
}

TEST_F(FlashPage, NextGoesOnWithTheMethodThatHadTheFocus) {
    Click(u"Next");
    EXPECT_TRUE(Shows(u"Storage Device(s)"));
    EXPECT_FALSE(Shows(kMethodQuestion));
}

}  // namespace
}  // namespace foyer::test
