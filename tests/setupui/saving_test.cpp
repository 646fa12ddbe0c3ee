// Changing, reviewing, saving and discarding, from the keys down to the variable store.
#include "engine/variables/save.h"
#include "foyer/setup_variable.h"
#include "setupui/actions/change_list.h"
#include "setupui/pages/favourite_list.h"
#include "tests/firmware/machine.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

// Runs setup through edits, saves, discards and resets, and compares the screen with what the
// variable store holds afterwards. Most tests make the same two edits, leave by F10 or an entry of
// the Exit tab, and then look at the stored settings, the change log and how the machine ended.
// Tests that span several boots wrap the earlier ones in RunBoot, since the stored variables carry
// over from one to the next. Where a test counts writes, it first takes the ones already recorded,
// so that only later writes are left to find.
constexpr EFI_GUID kLayoutGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;
constexpr char16_t kNoChanges[] = u"You have not made any changes to the BIOS settings.";

class Saving : public SetupTest {
protected:
    // The constructor adds the boot option before setup starts. Leaving without a save boots it,
    // which is seen as the event "boot 1".
    Saving() { AddOption(1, Loader::Boots); }

    // Moves the two settings from Disabled to Enabled and from 1A to 2B, the pair that the reviews
    // and logs below spell out. It ends on the sub-page, which matters to tests that press Escape
    // next.
    void ChangeTwoSettings() {
        Open({u"Advanced", u"PCI Subsystem"});
        Choose(u"Above 4G Decoding", u"Enabled");
        Enter(u"PCI Latency Timer", u"2B");
    }

    // The Enter answers the action's question. A message that follows, such as a refusal, stays
    // open for the caller.
    void RunExitAction(std::u16string_view prompt) {
        Open({u"Exit", prompt});
        Press(kEnter);
    }

    // Taking the names also removes them from the record, so a second call reports only newer
    // writes. BootCurrent and BootFlow are left out because the checks here are about settings.
    static std::vector<std::u16string> StoredWrites() {
        auto names = TakeVariableWrites();
        std::erase_if(names, [](const auto& name) { return name == u"BootCurrent" || name == u"BootFlow"; });
        return names;
    }
};

// After a save the chipset's own full reset is used where the reset control register selects it, and the runtime
// services' cold reset elsewhere.
TEST_F(Saving, TheResetAfterASaveTakesTheChipsetsFullResetWhereItIsSelected) {
    for (const bool fullResetSelected : {true, false}) {
        SetResetControl(fullResetSelected ? 0x08 : 0x00);
        RunBoot([&] {
            EnterSetup();
            ChangeTwoSettings();
            Press({Scan(SCAN_F10), kEnter});
            EXPECT_EQ(Machine().Finish(), GuestState::Reset);
            if (fullResetSelected) {
                // The selected bit 0x08 is kept and 0x06 is added to it: 0x08 | 0x06 = 0x0E.
                EXPECT_EQ(ResetControlWritten(), 0x0E);
            } else {
                // With nothing selected the register must stay unwritten, and the reset goes
                // through the runtime service instead.
                EXPECT_EQ(ResetControlWritten(), std::nullopt);
                EXPECT_EQ(Machine().ResetType(), EfiResetCold);
            }
        });
    }
}

TEST_F(Saving, TheReviewedChangesAreThereAfterTheReset) {
    // The review writes hexadecimal values in lower case, 2b, while the row on the page shows 2B.
    const std::u16string lines[] = {u"Above 4G Decoding [Disabled]->[Enabled]", u"PCI Latency Timer [1a]->[2b]"};
    RunBoot([&] {
        EnterSetup();
        ChangeTwoSettings();
        Press(Scan(SCAN_F10));
        EXPECT_THAT(Texts(), ElementsAre(u"Save & reset", u"Save configuration and reset?", lines[0], lines[1], u"Ok",
                                         u"Cancel"));
        SaveScreenshot("save_review");
        Press(kEnter);
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    EXPECT_EQ(StoredBoardSettings().above4gDecoding, 1);
    EXPECT_EQ(StoredBoardSettings().pciLatency, 0x2B);
    // The favourites are stored by the same save, although this test never opened their page.
    EXPECT_THAT(VariableBytes(kFavouritesName, kFavouritesGuid), Not(IsEmpty()));

    // Neither a cancelled review nor a save without changes takes the log's place.
    RunBoot([&] {
        EnterSetup();
        Open({u"Advanced", u"PCI Subsystem"});
        EXPECT_EQ(ValueOf(u"PCI Latency Timer"), u"2B");
        Enter(u"PCI Latency Timer", u"30");
        Press({Scan(SCAN_F10), kEscape});
        // Back to the value that this boot started with. The review compares with the values at
        // entry, so it has nothing to list.
        Enter(u"PCI Latency Timer", u"2B");
        Press(Scan(SCAN_F10));
        EXPECT_TRUE(Shows(kNoChanges));
        Click(u"Ok");
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    EnterSetup();
    Click(u"Last Modified");
    EXPECT_THAT(Texts(), IsSupersetOf(lines));
    EXPECT_EQ(StoredChangeLog().size(), 3u) << "the time and the two lines";
    SaveScreenshot("last_modified");
}

// Setup keeps the values it had at entry to compare with: a second save that takes the first one's changes back finds
// none, and the log of the first stays.
TEST_F(Saving, ASaveWithoutChangesKeepsTheLogOfAnEarlierSaveOfTheSameRun) {
    EnterSetup();
    ChangeTwoSettings();
    RunExitAction(u"Save Changes");
    ASSERT_EQ(StoredChangeLog().size(), 3u);
    Open({u"Advanced"});  // back on the sub-page where the tab was left
    Choose(u"Above 4G Decoding", u"Disabled");
    Enter(u"PCI Latency Timer", u"1A");
    Press(Scan(SCAN_F10));
    ASSERT_TRUE(Shows(kNoChanges));
    Click(u"Ok");
    EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    // The review had nothing to show, yet the value was written: the store goes from 0x2B back to
    // 0x1A while the log keeps its three lines.
    EXPECT_EQ(StoredBoardSettings().pciLatency, 0x1A);
    EXPECT_EQ(StoredChangeLog().size(), 3u);
}

TEST_F(Saving, TheReviewWordsEachKindOfQuestionAndLeavesOutHiddenOnes) {
    EnterSetup();
    // With no edits yet F10 only gives its message, and Escape closes it without the reset that Ok
    // would bring.
    Press({Scan(SCAN_F10), kEscape});
    Open({u"Main", u"Security"});
    Enter(u"Asset Tag", u"Desk7");
    Open({u"Tuning"});
    // The base clock is edited while Manual is chosen, and then Auto is restored. The tuner is
    // back at its first value and the clock is hidden again, so neither appears in the log below.
    Choose(u"Overclock Tuner", u"Manual");
    Enter(u"Base Clock (MHz)", u"105");
    Choose(u"Overclock Tuner", u"Auto");
    Activate(u"Core Performance Boost");
    Choose(u"CPU Core Ratio", u"x40");
    Focus(u"Voltage Curve Offset");
    // Each minus lowers the offset by one, from 0 to -2.
    Press({u'-', u'-', Scan(SCAN_F10), kEnter});

    EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    // The first line is the time, which no test can foresee. The others do not follow the order of
    // editing: the boost was changed before the ratio but comes after it.
    EXPECT_THAT(StoredChangeLog(),
                ElementsAre(testing::_, u"Asset Tag [Not set]->[Desk7]", u"CPU Core Ratio [Auto]->[x40]",
                            u"Core Performance Boost [Enabled]->[Disabled]", u"Voltage Curve Offset [0]->[-2]"));
}

TEST_F(Saving, DefaultsAndPreviousValuesChangeOnlyWhatIsShown) {
    EnterSetup();
    ChangeTwoSettings();
    RunExitAction(u"Save Changes");
    ASSERT_EQ(StoredBoardSettings().pciLatency, 0x2B);
    // Drops the writes of the save above, so the check at the end sees only what came after it.
    TakeVariableWrites();

    Open({u"Advanced"});
    // With Ctrl held, F5 must not count as the key for the defaults.
    Press(Scan(SCAN_F5, EFI_LEFT_CONTROL_PRESSED));
    EXPECT_FALSE(Shows(u"Load Optimized Defaults?"));
    Press(Scan(SCAN_F5));
    Click(u"Cancel");
    EXPECT_EQ(ValueOf(u"PCI Latency Timer"), u"2B");
    Press({Scan(SCAN_F5), kEnter});
    EXPECT_EQ(ValueOf(u"PCI Latency Timer"), u"1A");
    EXPECT_FALSE(Shows(u"Resizable BAR"));
    Press({Scan(SCAN_F2), kEnter});
    EXPECT_EQ(ValueOf(u"PCI Latency Timer"), u"2B");

    // The settings that were saved still need their reset.
    RunExitAction(u"Discard Changes & Exit");
    EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    EXPECT_THAT(StoredWrites(), IsEmpty());
}

TEST_F(Saving, LeavingWithoutSavingWritesNothingAndBoots) {
    EnterSetup();
    // Entering setup may write variables of its own, so they are taken away before the edits.
    TakeVariableWrites();
    ChangeTwoSettings();
    // The first Escape leaves the sub-page on which the edits ended, and the second raises the
    // question.
    Press({kEscape, kEscape});
    EXPECT_TRUE(Shows(u"Quit without saving?"));
    Press(kEnter);
    // The machine halts instead of resetting, because nothing was saved and boot option 1 can be
    // started directly.
    EXPECT_EQ(Machine().Finish(), GuestState::Halted);
    EXPECT_THAT(events, Contains("boot 1"));
    EXPECT_THAT(StoredWrites(), IsEmpty());
}

TEST_F(Saving, AFailedOrRefusedSaveKeepsTheUserInSetupWithTheEdits) {
    EnterSetup();
    ChangeTwoSettings();
    // The order of the two failures matters. When the setup variable fails, no log may exist yet;
    // when the favourites fail, the settings and their log are already stored. The other order
    // would leave a log behind for the first check.
    for (const char16_t* variable : {kSetupVariableName, kFavouritesName}) {
        FailCalls(Service::SetVariable, EFI_OUT_OF_RESOURCES, {.subject = variable});
        Press({Scan(SCAN_F10), kEnter});
        ASSERT_EQ(Machine().State(), GuestState::Waiting);
        EXPECT_TRUE(Shows(u"EFI_OUT_OF_RESOURCES"));
        EXPECT_EQ(StoredChangeLog().empty(), variable == kSetupVariableName);
        SaveScreenshot("save_failed");
        Press(kEnter);
        // The tiles' order is written whatever the favourites did.
        EXPECT_EQ(VariableBytes(u"FPLayoutOrder", kLayoutGuid).empty(), variable == kSetupVariableName);
        EXPECT_EQ(ValueOf(u"PCI Latency Timer"), u"2B");
        StopFailingCalls();
    }

    Open({u"Monitor"});
    // The form accepts 99, and only the save refuses it. The stored 80 stays until the shutdown
    // temperature is raised to 105, after which the 99 still in the form is saved without being
    // typed again.
    Enter(u"CPU Warning Temperature (°C)", u"99");
    RunExitAction(u"Save Changes & Exit");
    EXPECT_TRUE(Shows(u"must be below the shutdown temperature"));
    Press(kEnter);
    ASSERT_EQ(Machine().State(), GuestState::Waiting);
    EXPECT_EQ(StoredBoardSettings().warningTemperature, 80);

    Open({u"Monitor"});
    Enter(u"CPU Shutdown Temperature (°C)", u"105");
    RunExitAction(u"Save Changes & Exit");
    EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    EXPECT_EQ(StoredBoardSettings().warningTemperature, 99);
}

TEST_F(Saving, UserDefaultsComeBack) {
    EnterSetup();
    RunExitAction(u"Restore User Defaults");
    EXPECT_TRUE(Shows(u"No user defaults have been saved."));
    Press(kEnter);

    ChangeTwoSettings();
    RunExitAction(u"Save as User Defaults");
    // Puts the edits back, so the 2B read after the restore can only come from the user defaults.
    RunExitAction(u"Discard Changes");
    // Storing user defaults leaves the settings in use alone, so no reset is owed.
    EXPECT_FALSE(ResetPending());
    RunExitAction(u"Restore User Defaults");
    Open({u"Advanced"});
    EXPECT_EQ(ValueOf(u"PCI Latency Timer"), u"2B");

    RunExitAction(u"Discard Changes & Reset");
    EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    // The restored 2B was only an edit, and discarding it leaves the stored 0x1A.
    EXPECT_EQ(StoredBoardSettings().pciLatency, 0x1A);
}

}  // namespace
}  // namespace foyer::test
