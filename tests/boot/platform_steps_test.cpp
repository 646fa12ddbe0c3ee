// The board's steps around setup and booting: its notifications, the tables copied into the legacy area, the TPM's
// facts after loading defaults, and the compatibility module's settings at a save.
#include <array>
#include <gmock/gmock.h>

#include "base/event.h"
#include "boot/flow/board_notify.h"
#include "boot/flow/csm_settings.h"
#include "engine/hooks.h"
#include "engine/variables/cache.h"
#include "engine/variables/save.h"
#include "foyer/board_protocols.h"
#include "foyer/main_form_set.h"
#include "foyer/setup_variable.h"
#include "setupui/service_protocol.h"
#include "tests/support/driver.h"
#include "uefi/acpi.h"
#include "uefi/system_table.h"

namespace foyer::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using PlatformSteps = DriverTest;

struct Tables {
    EFI_ACPI_ROOT_SYSTEM_DESCRIPTION_POINTER rootPointer{.Signature = {'R', 'S', 'D', ' ', 'P', 'T', 'R', ' '}};
    std::array<uint8_t, 31> smbios{'_', 'S', 'M', '_'};

    Tables() {
        BootServices().InstallConfigurationTable(&EFI_ACPI_20_TABLE_GUID, &rootPointer);
        BootServices().InstallConfigurationTable(&SMBIOS_TABLE_GUID, smbios.data());
    }
};

void SetStoredCsmMode(CsmMode mode) {
    std::vector<uint8_t> setup = VariableBytes(kSetupVariableName, kSetupVariableGuid);
    ASSERT_EQ(setup.size(), sizeof(SetupVariable));
    setup[offsetof(SetupVariable, csmMode)] = static_cast<uint8_t>(mode);
    PutVariable(kSetupVariableName, kSetupVariableGuid, setup);
}

TEST_F(PlatformSteps, TheBoardHearsOfSetupAndOfEachBoot) {
    StartDriver();
    EXPECT_EQ(NotifyBoardSetupEntry(), EFI_SUCCESS);
    RunHookList(HookAfterEfiBoot);
    EXPECT_THAT(DebugLog(), HasSubstr("board: setup entered"));
    EXPECT_THAT(DebugLog(), HasSubstr("board: after boot"));
}

TEST_F(PlatformSteps, WithoutTheBoardsProtocolsEachStepSaysSo) {
    StartDriver("without=platform-steps");
    EXPECT_EQ(NotifyBoardSetupEntry(), EFI_NOT_FOUND);
    EXPECT_EQ(NotifyBoardBeforeBoot(), EFI_NOT_FOUND);
    EXPECT_EQ(NotifyBoardAfterBoot(), EFI_NOT_FOUND);
}

TEST_F(PlatformSteps, TablesAreCopiedBeforeAUefiBootAndTheRootPointerClearedBeforeALegacyOne) {
    StartDriver();
    const Tables tables;
    RunHookList(HookBeforeEfiBoot);
    EXPECT_THAT(DebugLog(), HasSubstr("legacy area: 36 bytes copied, starting 52534420"));
    EXPECT_THAT(DebugLog(), HasSubstr("legacy area: 5 bytes copied, starting 49464524"));
    EXPECT_THAT(DebugLog(), HasSubstr("legacy area: 31 bytes copied, starting 5f534d5f"));
    EXPECT_THAT(DebugLog(), HasSubstr("board: before boot"));

    // Only with the compatibility module on, and only while the area is open for writing.
    RunHookList(HookBeforeLegacyBoot);
    EXPECT_THAT(DebugLog(), Not(HasSubstr("legacy area: writable")));
    SetStoredCsmMode(CsmMode::Enabled);
    RunHookList(HookBeforeLegacyBoot);
    EXPECT_THAT(DebugLog(), HasSubstr("legacy area: writable\nlegacy area: read-only"));
}

TEST_F(PlatformSteps, TheExitFlagKeepsEveryTableOutOfTheLegacyArea) {
    StartDriver();
    const Tables tables;
    PutVariable(kLegacyCopyExitFlagName, LegacyTableCopyProtocol::kGuid, std::vector<uint8_t>{1});
    RunHookList(HookBeforeEfiBoot);
    EXPECT_THAT(DebugLog(), Not(HasSubstr("bytes copied")));
}

TEST_F(PlatformSteps, TheTextConsoleIsAnnouncedOnceItIsReady) {
    StartDriver();
    int announcements = 0;
    const auto listener = Event::OnGroup(kConsoleReadyGroup, [&] { ++announcements; });
    RunHookList(HookTextPostScreenReady);
    EXPECT_EQ(announcements, 1);
}

TEST_F(PlatformSteps, ABootFromThePopupLeavesItsMark) {
    StartDriver();
    RunHookList(HookBootPopupSelection);
    EXPECT_EQ(VariableAs<uint32_t>(u"BbsPopupCalled", kSetupVariableGuid), 0x55AA55AAu);
}

uint8_t CachedSetupByte(size_t offset) {
    return ReadCachedValue<uint8_t>(0, offset);
}

TEST_F(PlatformSteps, LoadingDefaultsPutsTheBoardsTpmFactsBack) {
    StartDriver();
    OpenForms();
    InstallSetupServices();
    WriteVariableCache(0, offsetof(SetupVariable, discreteTpmSelected), AsBytes(uint8_t{1}));
    RunHookList(HookAfterLoadDefaults);

    EXPECT_EQ(CachedSetupByte(offsetof(SetupVariable, tpm2Device)), 1);
    EXPECT_EQ(CachedSetupByte(offsetof(SetupVariable, tpmSpecVersion)), 2);
    EXPECT_EQ(CachedSetupByte(offsetof(SetupVariable, tpmDeviceMissing)), 1);  // nothing answers at its register
    // Each bank's entry is its own bit.
    const size_t active = offsetof(SetupVariable, tpmActiveBanks),
                 supported = offsetof(SetupVariable, tpmSupportedBanks);
    EXPECT_EQ((std::array{CachedSetupByte(active), CachedSetupByte(active + 1), CachedSetupByte(active + 2)}),
              (std::array<uint8_t, 3>{1, 2, 0}));
    EXPECT_EQ((std::array{CachedSetupByte(supported), CachedSetupByte(supported + 1), CachedSetupByte(supported + 4)}),
              (std::array<uint8_t, 3>{1, 2, 0}));
}

TEST_F(PlatformSteps, AnAutomaticModuleIsSwitchedOffAtASaveWhileSecureBootIsOn) {
    StartDriver();
    OpenForms();
    InstallSetupServices();
    PutVariable(u"SecureBootSetup", kMainFormSetGuid, std::vector<uint8_t>{1});
    WatchCsmSettingsSave();
    WriteVariableCache(0, offsetof(SetupVariable, csmRequest), AsBytes(CsmMode::Auto));
    ASSERT_EQ(SaveAllSettings(), EFI_SUCCESS);

    const std::vector<uint8_t> stored = VariableBytes(kSetupVariableName, kSetupVariableGuid);
    ASSERT_EQ(stored.size(), sizeof(SetupVariable));
    EXPECT_EQ(stored[offsetof(SetupVariable, csmMode)], static_cast<uint8_t>(CsmMode::Disabled));
    const size_t filter = offsetof(SetupVariable, csmBootFilter);
    EXPECT_THAT(std::vector(stored.begin() + filter, stored.begin() + filter + 5), testing::ElementsAre(0, 5, 5, 2, 5));
}

}  // namespace
}  // namespace foyer::test
