// A USB drive that goes away in the middle of what setup does with it: at each call to its file system in turn, every
// call of that kind from then on answers that there is no medium. Setup says that it failed, and goes on; a profile
// or an update file that cannot even be opened leaves its page as it was, without a word.
#include "base/text.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

constexpr Service kFileServices[] = {Service::OpenVolume, Service::OpenFile, Service::ReadFile, Service::WriteFile,
                                     Service::FlushFile};

class PulledDrive : public SetupTest {
protected:
    PulledDrive() { AddOption(1, Loader::Boots); }

    // Each boot enters setup, runs `prepare` and then `operation` with the drive pulled at one call of one service,
    // until the operation no longer reaches that call. `check` is told whether it did; setup must then still run.
    void AtEachCall(const std::function<void()>& prepare, const std::function<void()>& operation,
                    const std::function<void(bool pulled)>& check) {
        bool& reached = SharedWithBoots<bool>();
        for (const Service service : kFileServices) {
            reached = true;
            pulledAt = service;
            for (size_t call = 0; reached && !HasFailure(); ++call) {
                SCOPED_TRACE("service " + std::to_string(static_cast<int>(service)) + ", call " + std::to_string(call));
                RunBoot([&] {
                    EnterSetup();
                    prepare();
                    const size_t start = CallCount(service);
                    FailCalls(service, EFI_NO_MEDIA, {.skip = call});
                    operation();
                    reached = CallCount(service) - start > call;
                    StopFailingCalls();
                    check(reached);
                    EXPECT_EQ(Machine().State(), GuestState::Waiting);
                });
            }
        }
    }

    // The message box that ends an operation says one of two things.
    void ExpectOutcome(bool pulled, std::u16string_view failed, std::u16string_view succeeded) {
        EXPECT_TRUE(Shows(pulled ? failed : succeeded)) << testing::PrintToString(Texts());
        Press(kEnter);
    }

    Service pulledAt{};

    void OpenProfilePage() {
        Open({u"Tool"});
        Activate(u"Vorn User Profile");
    }

    void SaveProfile(std::u16string_view name) {
        Press(Scan(SCAN_F2));
        for (const char16_t character : name) Press(character);
        Press(kEnter);
    }
};

TEST_F(PulledDrive, DuringAScreenCapture) {
    AtEachCall([] {},
               [this] {
                   Press({Scan(SCAN_F12), kEnter});
               },
               [this](bool pulled) {
                   ExpectOutcome(pulled, u"Screen Capture Failed", u"Screen Capture Successfully");
                   EXPECT_TRUE(Shows(u"Tuning"));
               });
}

TEST_F(PulledDrive, WhileAProfileIsSaved) {
    AtEachCall([this] { OpenProfilePage(); }, [this] { SaveProfile(u"mine"); },
               [this](bool pulled) {
                   ExpectOutcome(pulled, u"failed to save the profile", u"BIOS settings saved successfully!");
               });
}

TEST_F(PulledDrive, WhileAProfileIsLoaded) {
    AtEachCall(
        [this] {
            OpenProfilePage();
            SaveProfile(u"mine");
            Press(kEnter);
            // The list's lines are the parent folder's and the new file's.
            Press({Scan(SCAN_END), kEnter});
            ASSERT_TRUE(Shows(u"Do you want to load the BIOS settings?"));
        },
        [this] { Press(kEnter); },
        [this](bool pulled) {
            if (pulled && (pulledAt == Service::OpenVolume || pulledAt == Service::OpenFile)) {
                EXPECT_TRUE(
                    Shows(u"Vorn User Profile allows you to load or save the BIOS settings(*.CMO using a USB "
                          u"drive.)"))
                    << testing::PrintToString(Texts());
                EXPECT_FALSE(Shows(u"Ok"));
                return;
            }
            ExpectOutcome(pulled, u"failed to read the profile", u"BIOS settings loaded successfully!");
        });
}

TEST_F(PulledDrive, WhileAnUpdateFileIsRead) {
    disk.Put(u"\\update.CAP", std::vector<uint8_t>(64 * 1024, 0x5A));
    AtEachCall(
        [this] {
            Open({u"Tool"});
            Press(kEnter);
            ASSERT_TRUE(Shows(u"Please select the BIOS update method."));
            Press(kEnter);  // the storage method, chosen as it took the focus
            ASSERT_TRUE(Shows(u"Storage Device(s)"));
            Press({kEnter, Scan(SCAN_HOME), kEnter});
            ASSERT_TRUE(Shows(u"Do you want to read this file?")) << testing::PrintToString(Texts());
        },
        [this] { Press(kEnter); },
        [this](bool pulled) {
            if (pulled && (pulledAt == Service::OpenVolume || pulledAt == Service::OpenFile)) {
                EXPECT_TRUE(Shows(u"Storage Device(s)")) << testing::PrintToString(Texts());
                EXPECT_FALSE(Shows(u"Ok"));
                return;
            }
            ExpectOutcome(pulled, u"Reading failed!", u"Selected file is not a UEFI BIOS!");
        });
}

}  // namespace
}  // namespace foyer::test
