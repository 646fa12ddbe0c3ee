// The setup passwords, from the dialog that sets them to the prompts that they bring at the next power-on.
#include "engine/ports.h"
#include "engine/post_state.h"
#include "foyer/engine_settings.h"
#include "foyer/password_variables.h"
#include "foyer/setup_variable.h"
#include "setupui/actions/change_list.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char16_t kAdministrator[] = u"keeper", kUser[] = u"walker";

class Passwords : public SetupTest {
protected:
    // The entry gives the tests a sign that the system was started: the event "boot 1".
    Passwords() { AddOption(1, Loader::Boots); }

    // Throws when the variable holds no complete settings, so a test cannot go on with made-up
    // ones.
    static EngineSettings Stored() {
        return LoadAt<EngineSettings>(VariableBytes(kEngineSettingsName, kEngineSettingsGuid)).value();
    }
    // A slot of zeros stands for no password. Taking the array by reference keeps its length, so
    // every character is looked at.
    static bool IsZero(const char16_t (&slot)[kSetupPasswordLength]) {
        return std::ranges::all_of(slot, [](char16_t c) { return c == 0; });
    }

    // Types into the dialog's fields in turn; each Enter moves on to the next one, the last to Ok.
    void FillDialog(std::initializer_list<std::u16string_view> entries) {
        // An empty entry types nothing and only moves on, which leaves its field blank.
        for (const std::u16string_view entry : entries) {
            Machine().Type(entry);
            Press(kEnter);
        }
        Press(kEnter);
    }

    // Two entries are the new password and its repetition, for when none is set. Three begin with
    // the current password.
    void SetPassword(std::u16string_view prompt, std::initializer_list<std::u16string_view> entries) {
        Activate(prompt);
        ASSERT_TRUE(Shows(u"Create New Password")) << testing::PrintToString(Texts());
        SaveScreenshot(entries.size() == 2 ? "password_dialog_new" : "password_dialog_change");
        FillDialog(entries);
    }

    // Goes last in a boot, as the machine has reset when it returns.
    void SaveAndReset() {
        Press(Scan(SCAN_F10));
        ASSERT_TRUE(Shows(u"Save configuration and reset?")) << testing::PrintToString(Texts());
        Press(kEnter);
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    }

    // Powers on with the boot flow that asks for setup, up to the prompt.
    Guest& PowerOnIntoPrompt(const std::string& boardOptions = {}) {
        SetVideoModes({{1024, 768}});
        Guest& guest = StartAndHandOver("boot-flow=4 without=drive-scan " + boardOptions);
        // Stops as soon as the prompt is on the screen, so the guest that comes back is waiting
        // for a password.
        EXPECT_TRUE(guest.RunUntil([] { return ScreenShows(u"Enter Password"); })) << ScreenDump();
        return guest;
    }

    void SetBoth() {
        RunBoot([&] {
            EnterSetup();
            Open({u"Main", u"Security"});
            // The repetition is in capitals and still matches, because case does not count in a
            // password.
            SetPassword(u"Administrator Password", {kAdministrator, u"KEEPER"});
            SetPassword(u"User Password", {kUser, kUser});
            SaveAndReset();
        });
    }

    // The tests find 1 here after the user's password and 0 after the administrator's. An empty
    // result equals neither, so a missing variable fails them.
    static std::optional<uint8_t> SystemAccess() { return VariableAs<uint8_t>(kSystemAccessName, kSystemAccessGuid); }
};

TEST_F(Passwords, TheUserStartsTheSystemButOnlyTheAdministratorOpensSetup) {
    SetBoth();
    const EngineSettings stored = Stored();
    EXPECT_FALSE(IsZero(stored.adminPassword));
    EXPECT_FALSE(IsZero(stored.userPassword));

    // At the power-on prompt, and at setup's when the board skips that one.
    for (const std::string board : {"", "password-at-setup-only"}) {
        RunBoot([&] {
            Guest& guest = PowerOnIntoPrompt(board);
            // With the 'é' dropped, WALKER is left, which matches the stored "walker" in spite of
            // its capitals.
            guest.Type(u"WALK\u00E9ER\r");  // the prompt takes no 'é'
            EXPECT_EQ(guest.Finish(), GuestState::Halted) << ScreenDump();
            EXPECT_THAT(events, testing::Contains("boot 1")) << board;
            // This boot flow asks for setup, yet the user's password starts the system instead.
            EXPECT_NE(Post().state, PostState::GraphicalSetup);
            EXPECT_EQ(SystemAccess(), 1);
        });
    }
    RunBoot([&] {
        Guest& guest = PowerOnIntoPrompt();
        guest.Type(u"Keeper\r");
        EXPECT_TRUE(guest.RunUntil([] { return Post().state == PostState::GraphicalSetup; }));
        EXPECT_EQ(SystemAccess(), 0);
    });
}

// The prompt at setup entry comes after the quiet logo, on a console that shows no text in graphics mode.
TEST_F(Passwords, ThePromptAfterTheQuietLogoIsInTextMode) {
    SetBoth();
    EngineSettings settings = Stored();
    settings.quietBoot = QuietBoot::Logo;
    // The settings are changed in the variable itself, without a visit to setup. They are read and
    // written back whole, as the passwords lie in the same structure.
    PutVariable(kEngineSettingsName, kEngineSettingsGuid, AsBytes(settings));
    // On this console a prompt drawn while still in graphics mode would not be seen, and the wait
    // for it would fail.
    Guest& guest = PowerOnIntoPrompt("password-at-setup-only text-hidden-in-graphics");
    EXPECT_TRUE(std::ranges::all_of(FrameBuffer(), [](uint32_t pixel) { return (pixel & 0xFFFFFF) == 0; }))
        << "nothing of the logo is left around the box";
    guest.Type(u"Keeper\r");
    EXPECT_TRUE(guest.RunUntil([] { return Post().state == PostState::GraphicalSetup; }));
}

TEST_F(Passwords, EscapeCostsNoTryAndThreeWrongOnesHalt) {
    SetBoth();
    RunBoot([&] {
        Guest& guest = PowerOnIntoPrompt();
        guest.Type(u"no\r");
        guest.Press(kEnter);  // the message waits for Enter while tries remain
        guest.Type(u"nope\r");
        guest.Press(kEnter);
        // Two wrong passwords have been given, so only one try remains. If any of these four
        // Escapes cost a try, the right password after them would come too late.
        for (int i = 0; i < 4; ++i) guest.Press(kEscape);
        guest.Type(u"walker\r");
        EXPECT_EQ(guest.Finish(), GuestState::Halted);
        EXPECT_THAT(events, testing::Contains("boot 1"));
    });
    RunBoot([&] {
        Guest& guest = PowerOnIntoPrompt();
        // The second Enter of the first two closes the message. The third wrong password has none,
        // because its message stays for good.
        for (const char16_t* wrong : {u"a\r\r", u"b\r\r", u"c\r"}) guest.Type(wrong);
        EXPECT_THAT(DebugLog(), HasSubstr("status 0x80000002 0x03051001"));
        // Even the right password changes nothing now: the machine keeps waiting under the message
        // and no entry is started.
        guest.Type(u"walker\r");
        EXPECT_EQ(guest.State(), GuestState::Waiting);
        EXPECT_TRUE(ScreenShows(u"Invalid Password"));
        EXPECT_TRUE(events.empty());
    });
}

TEST_F(Passwords, NothingStoredShowsThePasswordAndClearingZeroesTheSlot) {
    SetBoth();
    const EngineSettings first = Stored();
    // Turns a text into its raw UTF-16 bytes, so that it can be searched for inside a variable's
    // binary contents.
    const auto bytes = [](std::u16string_view text) {
        const Bytes raw = AsBytes(text);
        return std::string(raw.begin(), raw.end());
    };
    for (const std::u16string_view name : {kEngineSettingsName, u"Setup"}) {
        // The two variables have different GUIDs, so the name picks the one that goes with it.
        const auto value = VariableBytes(name, name == kEngineSettingsName ? kEngineSettingsGuid : kSetupVariableGuid);
        const std::string stored(value.begin(), value.end());
        EXPECT_THAT(stored, Not(HasSubstr(bytes(u"KEEPER"))));
        EXPECT_THAT(stored, Not(HasSubstr(bytes(u"WALKER"))));
    }
    for (const std::u16string& line : StoredChangeLog()) {
        EXPECT_EQ(line.find(u"KEEPER"), std::u16string::npos);
        EXPECT_EQ(line.find(u"WALKER"), std::u16string::npos);
    }
    EXPECT_THAT(DebugLog(), Not(HasSubstr("WALKER")));

    // Equal passwords are stored differently, and loading the defaults leaves them.
    RunBoot([&] {
        EnterSetup({}, kAdministrator);
        Open({u"Main", u"Security"});
        // Sets the same password again: current, new, repeated. Any difference in the slot then
        // comes from the way it is stored and not from the password.
        SetPassword(u"User Password", {kUser, kUser, kUser});
        // The defaults are loaded after the password is changed and before the save, so a reset of
        // the slots would show in what is stored.
        Press({Scan(SCAN_F5), kEnter});
        SaveAndReset();
    });
    const EngineSettings second = Stored();
    EXPECT_FALSE(IsZero(second.userPassword));
    EXPECT_FALSE(std::ranges::equal(first.userPassword, second.userPassword));
    // The administrator's password was not set again, so its slot keeps the very same bytes.
    EXPECT_TRUE(std::ranges::equal(first.adminPassword, second.adminPassword));

    RunBoot([&] {
        EnterSetup({}, kAdministrator);
        Open({u"Main", u"Security"});
        Activate(u"User Password");
        ASSERT_TRUE(Shows(u"Enter Current Password"));
        // The right current password with both new fields blank asks for the password to be
        // removed, which the dialog has confirmed first.
        FillDialog({kUser, u"", u""});
        ASSERT_TRUE(Shows(u"Clear Old Password. Continue?")) << testing::PrintToString(Texts());
        Click(u"Ok");
        SaveAndReset();
    });
    EXPECT_TRUE(IsZero(Stored().userPassword));
    EXPECT_FALSE(IsZero(Stored().adminPassword));
}

TEST_F(Passwords, TheDialogRefusesAWrongCurrentPasswordAndAMismatch) {
    SetBoth();
    RunBoot([&] {
        EnterSetup({}, kAdministrator);
        Open({u"Main", u"Security"});
        Activate(u"User Password");
        // Each refusal leaves the dialog open, and the next attempt fills all three fields again
        // from the first.
        FillDialog({u"wrong", u"new", u"new"});
        EXPECT_TRUE(Shows(u"Invalid Current Password. Retry?"));
        Click(u"Ok");
        FillDialog({kUser, u"new", u"other"});
        EXPECT_TRUE(Shows(u"Invalid Password"));
        Click(u"Ok");
        FillDialog({kUser, u"new", u"new"});
        EXPECT_TRUE(Shows(u"User Password"));
        SaveAndReset();
    });
    // The next power-on shows that it was the last attempt that counted: "new" starts the system
    // as the user's password.
    RunBoot([&] {
        Guest& guest = PowerOnIntoPrompt();
        guest.Type(u"new\r");
        EXPECT_EQ(guest.Finish(), GuestState::Halted) << ScreenDump();
    });
}

// A character that the power-on prompt would not take never reaches the password.
TEST_F(Passwords, TheDialogTakesOnlyWhatThePowerOnPromptTakes) {
    RunBoot([&] {
        EnterSetup();
        Open({u"Main", u"Security"});
        // The entries match only if the 'é' is dropped. Had it been taken, they would differ and
        // the dialog would answer "Invalid Password".
        SetPassword(u"Administrator Password", {u"kee\u00E9per", u"keeper"});
        ASSERT_FALSE(Shows(u"Invalid Password")) << testing::PrintToString(Texts());
        SaveAndReset();
    });
    RunBoot([&] {
        Guest& guest = PowerOnIntoPrompt();
        guest.Type(u"keeper\r");
        EXPECT_TRUE(guest.RunUntil([] { return !ScreenShows(u"Enter Password"); })) << ScreenDump();
    });
}

// Leaving an edited field, by Down or by a click on another, leaves one field that looks focused: the new one.
TEST_F(Passwords, LeavingAnEditedFieldLeavesOneFocusedField) {
    EnterSetup();
    Open({u"Main", u"Security"});
    Activate(u"Administrator Password");
    ASSERT_TRUE(Shows(u"Create New Password"));
    // Collected once, as the dialog stays open throughout. The lambda below asks the widgets for
    // their focus anew at each call.
    const std::vector<ModelNode*> fields = NodesOfKind(WidgetKind::EditBox);
    const auto focused = [&] {
        std::vector<ModelNode*> shown;
        for (ModelNode* field : fields) {
            if (field->GetWidget()->IsFocused()) shown.push_back(field);
        }
        return shown;
    };
    ASSERT_EQ(focused().size(), 1u);
    ModelNode* const first = focused().front();
    // The typing makes this a field under edit when Down leaves it, which is the case being
    // tested; "cd" does the same for the second field.
    Machine().Type(u"ab");
    Press(Scan(SCAN_DOWN));
    ASSERT_EQ(focused().size(), 1u);
    ModelNode* const second = focused().front();
    EXPECT_NE(second, first);

    Machine().Type(u"cd");
    for (const uint8_t buttons : {0, 1, 0}) {
        QueuePointer(CentreOf(first->GetView()), buttons);
        Machine().Settle();
    }
    // The click must both give the first field the focus and take it from the second, so exactly
    // this one is expected.
    EXPECT_THAT(focused(), testing::ElementsAre(first));
}

}  // namespace
}  // namespace foyer::test
