#include "base/byte_writer.h"
#include "base/protocol.h"
#include "boot/post/hot_keys.h"
#include "boot/post/post_manager.h"
#include "boot/security/passwords.h"
#include "engine/forms/form_set.h"
#include "engine/forms/setup_section.h"
#include "engine/forms/tables.h"
#include "engine/post_state.h"
#include "engine/variables/cache.h"
#include "engine/variables/storage.h"
#include "foyer/boot_protocols.h"
#include "foyer/engine_settings.h"
#include "foyer/engine_variables.h"
#include "foyer/main_form_set.h"
#include "foyer/post_status.h"
#include "tests/support/boot_machine.h"
#include "uefi/boot_manager.h"

namespace foyer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Handshake : public BootMachineTest {
protected:
    Handshake() {
        AddOption(1, Loader::Fails);
        AddOption(2, Loader::Boots);
        PutBootOrder({1, 2});
    }

    void SetTimeout(uint16_t seconds) {
        ASSERT_EQ(WriteVariableByIndex(var::kBootTimeout, AsBytes(seconds)), EFI_SUCCESS);
    }

    // Control and 'b' boot the option.
    void AddKeyOption(uint16_t number, size_t padding) {
        const std::vector<uint8_t> target = VariableBytes(u"Boot000" + std::u16string(1, u'0' + number));
        uint32_t crc = 0;
        BootServices().CalculateCrc32(target.data(), target.size(), &crc);
        const EFI_KEY_OPTION header = {{.ControlPressed = 1, .InputKeyCount = 1}, crc, number};
        PutVariable(u"Key0001", EFI_GLOBAL_VARIABLE_GUID,
                    ByteWriter().Write(header).Zeros(padding).U16(0).U16(u'b').View());
    }
};

TEST_F(Handshake, WaitsTenSecondsByDefaultAndThenWalksTheOrder) {
    Start();
    DeleteVariable(Tables().variables[var::kBootTimeout].name.c_str(), Tables().variables[var::kBootTimeout].guid);
    Guest& guest = HandOver();
    guest.RunFor(9s);
    EXPECT_THAT(events, IsEmpty());
    guest.RunFor(2s);
    EXPECT_THAT(events, ElementsAre("boot 1", "boot 2"));
    EXPECT_EQ(LoadAt<uint16_t>(ReadVariableByIndex(var::kBootTimeout)), 10);
    EXPECT_THAT(DebugLog(), HasSubstr("status 0x80000002 0x03051003"));
}

TEST_F(Handshake, ALongTimeoutWaitsTheLongestThatTenthsCanCount) {
    Start();
    SetTimeout(6553);
    Guest& guest = HandOver();
    guest.RunFor(6553200ms);
    EXPECT_THAT(events, IsEmpty());
    guest.RunFor(400ms);
    EXPECT_THAT(events, ElementsAre("boot 1", "boot 2"));
}

TEST_F(Handshake, OnlyTheSetupKeysEndAnEndlessWait) {
    for (const Key key : {Scan(SCAN_DELETE), Scan(SCAN_F2), Key(u'.')}) {
        RunBoot([&] {
            Start();
            SetTimeout(0xFFFF);
            Guest& guest = HandOver();
            guest.Press({Scan(SCAN_DELETE, EFI_LEFT_CONTROL_PRESSED), Key(u'x')});
            guest.RunFor(100s);
            EXPECT_THAT(events, IsEmpty());
            QueueKey(key);
            guest.Press(Scan(SCAN_F8));  // queued behind it, and so dropped
            EXPECT_THAT(events, ElementsAre("setup", "boot 1", "boot 2"));
            EXPECT_EQ(StoredBootFlow(), BootFlowCode::Normal);
        });
    }
}

TEST_F(Handshake, AKeyBeforeTheHandOverIsKeptAndReported) {
    Start();
    const auto& status = *LocateProtocol<PostStatusProtocol>();
    bool setup = true;
    BootFlowCode flow{};
    EXPECT_EQ(status.PollSetupRequest(&setup, &flow), EFI_NOT_READY);
    QueueKey(Scan(SCAN_F8));
    AdvanceClock(1s);
    EXPECT_EQ(QueuedKeyCount(), 0u);
    EXPECT_EQ(status.PollSetupRequest(&setup, &flow), EFI_SUCCESS);
    EXPECT_EQ(flow, BootFlowCode::BootMenu);

    PostState stateInSetup{};
    const Event watch = *Event::OnProtocol(kSetupExitSignal, [&] { stateInSetup = Post().state; });
    HandOver();
    EXPECT_EQ(stateInSetup, PostState::BootMenu);
}

TEST_F(Handshake, AnImageThatStartsHasTheKeysToItself) {
    Start();
    StopPostKeyTimer();
    QueueKey(Scan(SCAN_F8));
    AdvanceClock(1s);
    EXPECT_EQ(QueuedKeyCount(), 1u);
}

TEST_F(Handshake, KeyOptionsOfBothLayoutsBootTheirTarget) {
    AddOption(3, Loader::Boots, false);
    for (const size_t padding : {0, 2}) {
        AddKeyOption(3, padding);
        RunBoot([&] {
            Start();
            Guest& guest = HandOver();
            guest.Press(u'b');
            EXPECT_THAT(events, IsEmpty());
            guest.Press(Key(u'b', EFI_RIGHT_CONTROL_PRESSED));
            EXPECT_THAT(events, ElementsAre("boot 3"));
        });
    }
}

TEST_F(Handshake, ALoadersStatusIsNotMistakenForAnOrderToStayInSetup) {
    AddKeyOption(1, 0);
    Start();
    QueueKey(Key(u'b', EFI_LEFT_CONTROL_PRESSED));
    HandOver().Finish();
    EXPECT_THAT(events, ElementsAre("boot 1", "boot 1", "boot 2"));
}

TEST_F(Handshake, SetupOpensWhenNothingBoots) {
    AddOption(2, Loader::Returns);
    Start();
    HandOver().Finish();
    events.resize(5);
    EXPECT_THAT(events, ElementsAre("boot 1", "boot 2", "setup", "boot 1", "boot 2"));
}

TEST_F(Handshake, TheUserPasswordsHolderNeverGetsSetup) {
    AddOption(2, Loader::Fails);
    Start();
    Post().accessLevel = PasswordAccessLevel::User;
    HandOver().Press(Scan(SCAN_DELETE));
    EXPECT_THAT(events, testing::AllOf(testing::Contains("boot 2"), testing::Not(testing::Contains("setup"))));
}

// A cached copy of the engine's settings that is not the whole record leaves the passwords to the stored one.
TEST_F(Handshake, ThePasswordsAreReadFromTheStoreWhenTheCachedSettingsAreOfAnotherSize) {
    Start();
    EngineSettings settings{};
    settings.userPassword[0] = u'X';
    PutVariable(kEngineSettingsName, kEngineSettingsGuid, AsBytes(settings));
    ASSERT_EQ(ReloadVariableCache(), EFI_SUCCESS);
    ASSERT_EQ(CurrentCache().SetCopy(var::kEngineSettings, Bytes(AsBytes(settings)).first(40)), EFI_SUCCESS);
    EXPECT_TRUE(PasswordsInstalled().user);
    EXPECT_FALSE(PasswordsInstalled().administrator);
}

TEST_F(Handshake, TheOperatingSystemAsksForSetupOnce) {
    constexpr uint64_t kOtherBit = 4;
    PutVariable(u"OsIndications", EFI_GLOBAL_VARIABLE_GUID, AsBytes(kOtherBit | EFI_OS_INDICATIONS_BOOT_TO_FW_UI));
    PutVariable(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE_GUID, AsBytes(kOtherBit), kVolatileRuntime);
    Start();
    HandOver();
    EXPECT_THAT(events, ElementsAre("setup", "boot 1", "boot 2"));
    EXPECT_EQ(Tables().pages[Post().startPageRequest].formId, form::kMain);
    EXPECT_EQ(VariableAs<uint64_t>(u"OsIndications"), kOtherBit);
    EXPECT_EQ(*ReadVariableAs<uint64_t>(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE_GUID), kOtherBit | 1);
}

TEST_F(Handshake, AnUpdateRequestOrABoardErrorOpensSetup) {
    RunBoot([&] {
        Start("post-error=setup");
        PutVariable(u"CMOSfailflag", kCmosFailureGuid, AsBytes(CmosFailFlag{7, 1}));
        HandOver();
        EXPECT_THAT(events, ElementsAre("setup", "boot 1", "boot 2"));
        EXPECT_THAT(VariableBytes(u"CMOSfailflag", kCmosFailureGuid), ElementsAre(7, 0));
    });
    RunBoot([&] {
        Start();
        PutVariable(u"CMOSfailflag", kCmosFailureGuid, AsBytes(CmosFailFlag{7, 1}));
        HandOver().Finish();
        EXPECT_THAT(events, ElementsAre("boot 1", "boot 2"));
        EXPECT_THAT(VariableBytes(u"CMOSfailflag", kCmosFailureGuid), ElementsAre(7, 1)) << "no setup, so still there";
    });
    PutVariable(kEnterUpdateName, kEnterUpdateGuid, AsBytes(uint8_t{1}));
    Start();
    HandOver();
    EXPECT_THAT(events, ElementsAre("setup", "boot 1", "boot 2"));
    EXPECT_EQ(StoredBootFlow(), BootFlowCode::FlashUpdate);
}

// The error flow allows no booting. When setup cannot be shown, here for want of a pointer, or is closed to the holder
// of the user's password, asking for it again would spin for ever: the system says so once, and stops.
TEST_F(Handshake, TheErrorFlowStopsWithAWordWhenSetupCannotOpen) {
    const struct {
        PasswordAccessLevel level;
        std::vector<std::string> events;
    } cases[] = {{PasswordAccessLevel::None, {"setup"}}, {PasswordAccessLevel::User, {}}};
    for (const auto& test : cases) {
        RunBoot([&] {
            PutVariable(u"TPMBootFlow", kTpmBootFlowGuid, AsBytes(BootFlowCode::Error));
            Start();
            Post().accessLevel = test.level;
            Guest& guest = HandOver();
            guest.RunFor(1min);
            guest.Press(Scan(SCAN_DELETE));
            EXPECT_EQ(guest.State(), GuestState::Waiting);
            EXPECT_THAT(events, testing::ElementsAreArray(test.events));
            EXPECT_TRUE(ScreenShows(u"Setup cannot be shown, and this start allows no booting.")) << ScreenDump();
        });
    }
}

TEST_F(Handshake, TheRetryFlowStartsOverOrSaysThatThereIsNothing) {
    AddOption(2, Loader::Fails);
    RunBoot([&] {
        Start("boot-flow=5");
        HandOver();
        events.resize(4);
        EXPECT_THAT(events, ElementsAre("boot 1", "boot 2", "boot 1", "boot 2"));
    });
    AddOption(1, Loader::Fails, false);
    AddOption(2, Loader::Fails, false);
    Start("boot-flow=5");
    Guest& guest = HandOver();
    guest.Press(Scan(SCAN_F8));
    EXPECT_TRUE(ScreenShows(u"No option to boot to.")) << ScreenDump();
    EXPECT_THAT(events, IsEmpty());
    guest.Press(Scan(SCAN_DELETE));
    EXPECT_THAT(events, testing::Contains("setup"));
}

TEST_F(Handshake, TheOneShotFlowMakesOneAttemptThroughItsProvider) {
    RunBoot([&] {
        Start("boot-flow=7 one-shot-boot");
        HandOver().Finish();
        EXPECT_EQ(handshakeStatus, EFI_SUCCESS);
        EXPECT_THAT(DebugLog(), HasSubstr("one-shot boot"));
        EXPECT_THAT(events, IsEmpty());
        EXPECT_EQ(StoredBootFlow(), BootFlowCode::Normal);
        EXPECT_EQ(Post().handshakeDepth, 0u);
    });
    RunBoot([&] {
        Start("boot-flow=7 one-shot-boot");
        QueueKey(Scan(SCAN_DELETE));
        HandOver().Finish();
        EXPECT_EQ(handshakeStatus, EFI_UNSUPPORTED);
        EXPECT_THAT(DebugLog(), testing::Not(HasSubstr("one-shot boot")));
    });
    PutVariable(u"BootNext", EFI_GLOBAL_VARIABLE_GUID, AsBytes(uint16_t{2}));
    Start("boot-flow=7 one-shot-boot");
    HandOver().Finish();
    EXPECT_EQ(handshakeStatus, EFI_NOT_STARTED);
    EXPECT_THAT(VariableBytes(u"BootNext"), IsEmpty());
}

// The pages' controls are read from the section by the first build of the tables, whoever asks for it, and a boot that
// builds none never reads them.
TEST_F(Handshake, TheSectionsFormsWaitForTheFirstBuildOfTheTables) {
    const auto inSetup = [] { return Post().state == PostState::GraphicalSetup && Tables().built; };
    const auto expectMainTab = [] {
        const PageRecord* main = FindPageByFormId(kMainFormSetGuid, form::kMain);
        ASSERT_NE(main, nullptr);
        EXPECT_THAT(main->controls, testing::Not(IsEmpty()));
        for (const ControlRecord& control : main->controls) EXPECT_EQ(control.handle, main->handle);
    };
    const struct {
        const char* what;
        std::function<void()> boot;
        size_t reads;
    } cases[] = {
        {"a boot",
         [&] {
             Start();
             SetTimeout(0);
             HandOver();
             EXPECT_THAT(events, ElementsAre("boot 1", "boot 2"));
             EXPECT_EQ(Tables().pages.size(), foyer::Section().pages.size()) << "the section's pages, without controls";
         },
         0},
        {"a boot that lengthens an old settings variable",
         [&] {
             PutVariable(kEngineSettingsName, kEngineSettingsGuid, std::vector<uint8_t>(sizeof(EngineSettings) - 1),
                         kStoredBootOnly);
             Start();
             SetTimeout(0);
             HandOver();
             EXPECT_THAT(events, ElementsAre("boot 1", "boot 2"));
             EXPECT_EQ(VariableBytes(kEngineSettingsName, kEngineSettingsGuid).size(), sizeof(EngineSettings));
             ASSERT_EQ(BuildFormTables(), EFI_SUCCESS) << "a later build reads them no more";
         },
         1},
        {"setup",
         [&] {
             StartDriver("boot-flow=4 drive-scan");
             ASSERT_TRUE(HandOver().RunUntil(inSetup));
             expectMainTab();
         },
         1},
        {"another driver's SendForm before the hand-shake",
         [&] {
             StartDriver("drive-scan");
             const auto lists = ListPackageListHandles();
             EFI_HII_HANDLE board = *std::ranges::find_if(lists, [](EFI_HII_HANDLE list) {
                 const auto formSet = ExportFormsPackage(list);
                 return formSet && formSet->id.guid == kMainFormSetGuid;
             });
             auto& browser = *LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
             Guest caller([&] { browser.SendForm(&browser, &board, 1, nullptr, 0, nullptr, nullptr); });
             ASSERT_TRUE(caller.RunUntil(inSetup));
             expectMainTab();
         },
         1},
    };
    for (const auto& test : cases) {
        RunBoot([&] {
            test.boot();
            EXPECT_EQ(SectionFormsReads(), test.reads) << test.what;
        });
    }
}

TEST_F(Handshake, ACallFromALoaderOnlyOpensSetup) {
    disk.Put(u"\\loader1.efi", MakeImage([](EFI_HANDLE) { return PostManager().BootFlowHandshake(); }));
    Start();
    HandOver().Finish();
    EXPECT_THAT(events, ElementsAre("setup", "boot 2"));
}

}  // namespace
}  // namespace foyer::test
