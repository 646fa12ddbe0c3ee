// The flash update's pages, opened from the Tool tab: the choice of method, the drives and folders of the storage
// road, and the internet road as far as it goes without a network. Flashing needs the update driver of an image, which
// only the machine in the emulator can start.
#include <algorithm>

#include "foyer/engine_variables.h"
#include "foyer/network_variables.h"
#include "foyer/setup_variable.h"
#include "tests/firmware/drive.h"
#include "tests/firmware/machine.h"
#include "tests/firmware/variables.h"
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

    Drive& sata = AddDrive(DevicePath());  // a volume after the USB drive's, on no USB
};

// A method button is taken as it gets the focus, so one more Enter, on it or on Next, goes on with it.
TEST_F(FlashPage, OneEnterOnStorageGoesOnWithIt) {
    Press(kEnter);
    EXPECT_TRUE(Shows(u"Storage Device(s)"));
    EXPECT_FALSE(Shows(kMethodQuestion));
    // The running firmware's model and version stand a blank further from their words than its date.
    EXPECT_TRUE(Shows(u"Model:  KRG-M100")) << testing::PrintToString(Texts());
    EXPECT_TRUE(Shows(u"Version:  1804"));
}

// Every volume is a row, by the name that its number gives it; the row's place is that number.
TEST_F(FlashPage, TheDrivesAreEveryVolumeByItsName) {
    sata.Put(u"\\sata.CAP", std::vector<uint8_t>(16, 0x5A));
    Press(kEnter);
    ASSERT_TRUE(Shows(u"Storage Device(s)"));
    EXPECT_TRUE(Shows(u"fs0:\\"));
    EXPECT_TRUE(Shows(u"fs1:\\")) << testing::PrintToString(Texts());
    EXPECT_TRUE(Shows(u"File Path: fs0:\\"));
    Press({Scan(SCAN_DOWN), kEnter});
    EXPECT_TRUE(Shows(u"File Path: fs1:\\")) << testing::PrintToString(Texts());
    const auto texts = Texts();
    EXPECT_TRUE(std::ranges::any_of(texts, [](const auto& text) { return text.ends_with(u"sata.CAP"); }));
}

// Refused, the question does not come back by itself as the button takes the focus again; the next Enter asks again.
TEST_F(FlashPage, OneEnterOnTheInternetGoesOnWithIt) {
    Press({Scan(SCAN_RIGHT), kEnter});
    ASSERT_TRUE(Shows(kNetworkQuestion));
    Click(u"No");
    ASSERT_FALSE(Shows(kNetworkQuestion));
    EXPECT_TRUE(Shows(kMethodQuestion));
    Press(kEnter);
    EXPECT_TRUE(Shows(kNetworkQuestion)) << testing::PrintToString(Texts());
}

TEST_F(FlashPage, NextGoesOnWithTheMethodThatHadTheFocus) {
    Click(u"Next");
    EXPECT_TRUE(Shows(u"Storage Device(s)"));
    EXPECT_FALSE(Shows(kMethodQuestion));
}

// The question is answered, and then the file cannot be opened: no message, and the list keeps the focus on it.
TEST_F(FlashPage, AFileThatCannotBeOpenedLeavesThePageAsItWasAndSaysNothing) {
    disk.Put(u"\\update.CAP", std::vector<uint8_t>(4096, 0x5A));
    Press(kEnter);
    ASSERT_TRUE(Shows(u"Storage Device(s)"));
    Press({kEnter, Scan(SCAN_HOME), kEnter});
    ASSERT_TRUE(Shows(u"Do you want to read this file?")) << testing::PrintToString(Texts());
    FailCalls(Service::OpenFile, EFI_ACCESS_DENIED, {.subject = u"update.CAP"});
    Press(kEnter);
    StopFailingCalls();
    EXPECT_TRUE(Shows(u"Storage Device(s)"));
    EXPECT_FALSE(Shows(u"Do you want to read this file?"));
    EXPECT_THAT(Texts(), testing::Not(testing::Contains(u"Ok"))) << testing::PrintToString(Texts());

    Press(kEnter);
    ASSERT_TRUE(Shows(u"Do you want to read this file?")) << "the same file, chosen again";
    Press(kEnter);
    EXPECT_TRUE(Shows(u"Selected file is not a UEFI BIOS!")) << testing::PrintToString(Texts());
}

// This machine has no card with IP4 configuration: OK on the addresses is logged, and nothing else comes of it.
TEST_F(FlashPage, FixedAddressesWithNoCardToTakeThemStayWhereTheyWereTyped) {
    const NetworkStackVar stack{.enable = 1};
    PutVariable(NetworkStackVar::kName, NetworkStackVar::kGuid, AsBytes(stack));
    auto setup = VariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid).value_or(SetupVariable{});
    setup.networkRomPolicy = OptionRomPolicy::UefiOnly;
    PutVariable(kSetupVariableName, kSetupVariableGuid, AsBytes(setup));
    Press({Scan(SCAN_RIGHT), kEnter});
    ASSERT_TRUE(Shows(u"Please select the Internet connection type.")) << testing::PrintToString(Texts());
    Press({Scan(SCAN_RIGHT), Scan(SCAN_RIGHT), kEnter, kEnter});
    ASSERT_TRUE(Shows(u"Please enter the following addresses:")) << testing::PrintToString(Texts());
    // The address's first octet takes no more than 223.
    Machine().Type(u"230\r");
    EXPECT_TRUE(Shows(u"Invalid Input Range")) << testing::PrintToString(Texts());
    Click(u"Ok");
    EXPECT_THAT(Texts(), testing::Contains(u"0"));
    Click(u"Ok");
    EXPECT_TRUE(Shows(u"Please enter the following addresses:"));
    EXPECT_FALSE(Shows(u"Connection Failed.")) << testing::PrintToString(Texts());
    EXPECT_THAT(DebugLog(), testing::HasSubstr("debug: Locate Handle Buffer support Ip4 Config = EFI_NOT_FOUND\n"));
}

}  // namespace
}  // namespace foyer::test
