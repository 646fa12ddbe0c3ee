// A drive that comes up locked: the prompts at power-on, and what is left of its password once something boots.
#include "foyer/drive_security.h"

#include "base/device_path.h"
#include "base/event.h"
#include "base/protocol.h"
#include "boot/security/drive_security.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "foyer/engine_variables.h"
#include "tests/support/boot_machine.h"
#include "uefi/disk.h"

namespace foyer::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr char kLockedCode[] = "status 0x80000002 0x03051004";

class DriveSecurity : public BootMachineTest {
protected:
    DriveSecurity() { AddOption(1, Loader::Boots); }

    Guest& PowerOn(const std::string& passwords = "SECRET,MASTER") {
        Guest& guest = StartAndHandOver("without=drive-scan locked-drive=" + passwords);
        EXPECT_TRUE(ScreenShows(u"Enter User password:")) << ScreenDump();
        return guest;
    }

    static const AtaSecurityDevice& Record() {
        const auto* drive = LocateProtocol<DriveSecurityProtocol>();
        return *static_cast<const AtaSecurityDevice*>(drive->driveRecords);
    }
};

TEST_F(DriveSecurity, ALowerCaseUserPasswordUnlocksOnTheSecondTry) {
    Guest& guest = PowerOn();
    guest.Type(u"wrong\r");
    EXPECT_TRUE(ScreenShows(u"Invalid Password"));
    guest.Type(u"\rsecret\r");
    EXPECT_EQ(guest.Finish(), GuestState::Halted) << ScreenDump();
    EXPECT_THAT(DebugLog(), HasSubstr("drive: unlocked with the user password"));
    EXPECT_THAT(DebugLog(), Not(HasSubstr(kLockedCode)));
    EXPECT_THAT(events, Contains("boot 1"));

    // Frozen before the boot, and nothing of the password is left for what booted.
    EXPECT_THAT(DebugLog(), HasSubstr("drive: frozen"));
    EXPECT_FALSE(Record().locked);
    EXPECT_TRUE(std::ranges::all_of(Record().keptPassword, [](char c) { return c == 0; }));
    EXPECT_EQ(VariableAs<DriveSecurityState>(kDriveSecurityName, kDriveSecurityGuid)->driveCount, 1);
}

// A driver that needs the drive open waits for the end of the unlocking, which comes once the prompt is done; the
// drive carries the unlocked marker by then.
TEST_F(DriveSecurity, DriversThatWaitForTheUnlockingAreWokenWhenItIsDone) {
    std::vector<bool> lockedWhenWoken;
    const Event waiting = *Event::OnProtocol(kDriveUnlockFinishedGuid, [&] {
        lockedWhenWoken.push_back(LocateProtocol<DriveSecurityProtocol>()->driveRecords && Record().locked);
    });
    Guest& guest = PowerOn();
    EXPECT_THAT(lockedWhenWoken, testing::IsEmpty());
    guest.Type(u"secret\r");
    EXPECT_EQ(guest.Finish(), GuestState::Halted) << ScreenDump();
    EXPECT_THAT(lockedWhenWoken, testing::ElementsAre(false));
    EXPECT_TRUE(HandleHasProtocol(Record().device, kDriveUnlockedGuid));
}

TEST_F(DriveSecurity, EscapeLeavesAllFiveTriesToTheMasterPassword) {
    Guest& guest = PowerOn();
    guest.Press(Scan(SCAN_ESC));
    EXPECT_TRUE(ScreenShows(u"Enter Master password:")) << ScreenDump();
    for (const char16_t* wrong : {u"a\r\r", u"b\r\r", u"c\r\r", u"d\r\r"}) guest.Type(wrong);
    guest.Type(u"master\r");
    EXPECT_EQ(guest.Finish(), GuestState::Halted) << ScreenDump();
    EXPECT_THAT(DebugLog(), HasSubstr("drive: unlocked with the master password"));
    EXPECT_TRUE(Record().unlockedWithMaster);
}

TEST_F(DriveSecurity, ThreeWrongUserAndTwoWrongMasterPasswordsLeaveItLockedAndTheBootGoesOn) {
    Guest& guest = PowerOn();
    guest.Type(u"a\r\rb\r\rc\r");
    EXPECT_TRUE(ScreenShows(u"Invalid Password"));
    guest.Type(u"\r");
    EXPECT_TRUE(ScreenShows(u"Enter Master password:")) << ScreenDump();
    guest.Type(u"d\r\re\r");
    EXPECT_TRUE(ScreenShows(u"Invalid Password. HDD is Locked")) << ScreenDump();
    EXPECT_THAT(events, Not(Contains("boot 1")));
    guest.Type(u"\r");
    EXPECT_EQ(guest.Finish(), GuestState::Halted) << ScreenDump();
    EXPECT_THAT(DebugLog(), HasSubstr(kLockedCode));
    EXPECT_THAT(events, Contains("boot 1"));
    EXPECT_TRUE(Record().locked);
}

TEST_F(DriveSecurity, ADriveThatTakesNoMoreTriesAsksForAPowerCycleAndStaysLocked) {
    Guest& guest = StartAndHandOver("without=drive-scan locked-drive=SECRET drive-wrong-tries=5");
    EXPECT_TRUE(ScreenShows(u"Power-off the system and then power it on to unlock the drive")) << ScreenDump();
    guest.Type(u"\r");
    EXPECT_EQ(guest.Finish(), GuestState::Halted) << ScreenDump();
    EXPECT_TRUE(Record().locked);
    EXPECT_THAT(DebugLog(), Not(HasSubstr(kLockedCode)));
}

TEST_F(DriveSecurity, WithoutAMasterPasswordThreeUserTriesAreAll) {
    Guest& guest = PowerOn("SECRET");
    guest.Type(u"a\r\rb\r\rc\r\r\r");
    EXPECT_EQ(guest.Finish(), GuestState::Halted) << ScreenDump();
    EXPECT_THAT(DebugLog(), HasSubstr(kLockedCode));
}

// The shown drive's state, read again after a change of a password, is an edit of setup's values.
TEST_F(DriveSecurity, ARefreshOfTheShownDriveCountsAsAChange) {
    Start("without=drive-scan");
    ASSERT_EQ(ReloadVariableCache(), EFI_SUCCESS);
    SettingChangedFlag() = false;
    RefreshCurrentDriveSecurity();
    EXPECT_TRUE(SettingChangedFlag());
}

// A drive question without a drive says so once; the change is not then refused a second time.
TEST_F(DriveSecurity, APasswordForADriveThatIsNotThereIsToldOnce) {
    Start("without=drive-scan");
    ASSERT_EQ(ReloadVariableCache(), EFI_SUCCESS);
    const ControlRecord question{.variable = var::kDriveSecurity};
    EFI_STATUS status = EFI_NOT_STARTED;
    Guest guest([&] { status = ApplyDrivePasswordControl(question, u"secret"); });
    EXPECT_TRUE(ScreenShows(u"Setting password is not supported for this")) << ScreenDump();
    guest.Press(CHAR_CARRIAGE_RETURN);
    EXPECT_EQ(guest.Finish(), GuestState::Returned);
    EXPECT_EQ(status, EFI_SUCCESS);
}

EFI_STATUS EFIAPI Unlocked(DriveSecurityProtocol*, uint16_t* status) {
    *status = 0;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI NoPasswords(DriveSecurityProtocol*, uint32_t* flags) {
    *flags = 0;
    return EFI_SUCCESS;
}

DriveSecurityProtocol UnlockedDrive(const DriveIdentity& identity, DriveBus bus) {
    return {.GetStatus = Unlocked, .GetPasswordFlags = NoPasswords, .identity = &identity, .bus = bus};
}

DriveIdentity Identity(std::string_view model, char padding) {
    DriveIdentity identity;
    std::ranges::fill(identity.model, padding);
    std::ranges::copy(model, identity.model);
    return identity;
}

// Each on a function of its own.
DevicePath PciPath(uint8_t function) {
    return DevicePath().Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, std::array<uint8_t, 2>{function, 0x11});
}

std::u16string DriveName(size_t drive) {
    const uint16_t token = UpdateIdeSecDevVariable(drive);
    return token == 0 ? u"(none)" : LookupHiiString(OwnHiiHandle(), token);
}

size_t freezeLocks = 0;

EFI_STATUS EFIAPI CountFreezeLock(DriveSecurityProtocol*) {
    ++freezeLocks;
    return EFI_SUCCESS;
}

// Whatever boots must find every drive frozen, not only the first.
TEST_F(DriveSecurity, EveryDriveIsFrozenBeforeBooting) {
    Start();
    static const DriveIdentity identity = Identity("DISK", ' ');
    static const DevicePath paths[] = {PciPath(0), PciPath(1)};
    static DriveSecurityProtocol drives[] = {UnlockedDrive(identity, DriveBus::Serial),
                                             UnlockedDrive(identity, DriveBus::Serial)};
    for (size_t i = 0; i < std::size(drives); ++i) {
        drives[i].FreezeLock = CountFreezeLock;
        EFI_HANDLE handle = nullptr;
        ASSERT_EQ(InstallProtocol(handle, *paths[i].Get()), EFI_SUCCESS);
        ASSERT_EQ(InstallProtocol(handle, drives[i]), EFI_SUCCESS);
    }
    freezeLocks = 0;
    FreezeDriveSecurity();
    EXPECT_EQ(freezeLocks, 2u);
}

// A serial drive goes by its model, any other by its channel, and one whose channel is unknown by its place. A
// parallel drive without disk information is not listed.
TEST_F(DriveSecurity, DrivesAreNamedByTheirBusAndChannel) {
    Start();
    static const DriveIdentity identity = Identity("OLD DISK", ' ');
    static EFI_DISK_INFO_PROTOCOL info{};
    info.WhichIde = [](EFI_DISK_INFO_PROTOCOL*, uint32_t* channel, uint32_t* device) EFIAPI {
        *channel = 1;
        *device = 0;
        return EFI_SUCCESS;
    };
    static const DevicePath paths[] = {PciPath(0), PciPath(1), PciPath(2), PciPath(3)};
    static DriveSecurityProtocol drives[] = {
        UnlockedDrive(identity, DriveBus::Serial),
        UnlockedDrive(identity, DriveBus::Parallel),
        UnlockedDrive(identity, DriveBus::Parallel),
        UnlockedDrive(identity, DriveBus{0}),
    };
    for (size_t i = 0; i < std::size(drives); ++i) {
        EFI_HANDLE handle = nullptr;
        // In the order of a real driver, since the drives are looked at as they come.
        ASSERT_EQ(InstallProtocol(handle, *paths[i].Get()), EFI_SUCCESS);
        if (i == 1) ASSERT_EQ(InstallProtocol(handle, info), EFI_SUCCESS);
        ASSERT_EQ(InstallProtocol(handle, drives[i]), EFI_SUCCESS);
    }

    EXPECT_THAT((std::vector{DriveName(0), DriveName(1), DriveName(2), DriveName(3)}),
                testing::ElementsAre(u"OLD DISK", u"P1:OLD DISK", u"HDD2:OLD DISK", u"(none)"));
}

// A model that ends in NULs after its blanks loses the blanks too; a drive whose path came after its protocol is
// listed once it has its path, though the set of drives has not changed since.
TEST_F(DriveSecurity, ADriveIsListedOnceItsPathCameAndANulPaddedModelIsTrimmed) {
    Start();
    static const DriveIdentity padded = Identity("NEW DISK   ", '\0');
    static const DevicePath first = PciPath(0), second = PciPath(1);
    static DriveSecurityProtocol drives[] = {
        UnlockedDrive(padded, DriveBus::Serial),
        UnlockedDrive(padded, DriveBus{0}),
    };
    EFI_HANDLE early = nullptr, late = nullptr;
    ASSERT_EQ(InstallProtocol(early, *first.Get()), EFI_SUCCESS);
    ASSERT_EQ(InstallProtocol(early, drives[0]), EFI_SUCCESS);
    ASSERT_EQ(InstallProtocol(late, drives[1]), EFI_SUCCESS);
    EXPECT_EQ(DriveName(0), u"NEW DISK");
    EXPECT_EQ(DriveName(1), u"(none)") << "without a PCI device in its path";

    ASSERT_EQ(InstallProtocol(late, *second.Get()), EFI_SUCCESS);
    EXPECT_EQ(DriveName(0), u"NEW DISK");
    EXPECT_EQ(DriveName(1), u"HDD1:NEW DISK");
}

}  // namespace
}  // namespace foyer::test
