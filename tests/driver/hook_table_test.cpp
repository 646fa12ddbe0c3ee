#include <algorithm>
#include <gtest/gtest.h>

#include "boot/flow/board_notify.h"
#include "boot/flow/csm_settings.h"
#include "boot/flow/setting_updates.h"
#include "boot/flow/tpm_defaults.h"
#include "boot/legacy/table_copies.h"
#include "boot/options/boot_popup.h"
#include "boot/options/port_names.h"
#include "boot/post/console_ready.h"
#include "boot/post/hot_keys.h"
#include "boot/post/logo.h"
#include "boot/post/power_on_screen.h"
#include "boot/post/video_mode.h"
#include "boot/security/passwords.h"
#include "boot/security/secure_boot.h"
#include "engine/hooks.h"
#include "hwmon/board_hooks.h"
#include "setupui/service_protocol.h"
#include "setupui/setup_entry.h"
#include "textsetup/setup_entry_handlers.h"

namespace foyer::test {
namespace {

using Members = std::vector<void (*)()>;

// Whatever the form of a hook point, its number has one row, and the rows come in the order of the numbers.
TEST(HookTable, HasOneRowForEachHookPointInOrder) {
    std::vector<uint32_t> numbers;
    const auto collect = [&numbers](const auto& rows) {
        for (const auto& row : rows) numbers.push_back(row.id.number);
        EXPECT_TRUE(std::ranges::is_sorted(rows, {}, [](const auto& row) { return row.id.number; }));
    };
    collect(kHookTable.rows);
    collect(kHookTable.rowsWithResult);
    collect(kHookTable.rowsWithArgs);
    // The hook points whose members take arguments of their own have fields of their own.
    numbers.insert(numbers.end(), {0xFFFF0002, 0xFFFF0007, 0xFFFF0008, 0xFFFF0014, 0xFFFF0015, 0xFFFF001D, 0xFFFF001F});
    std::ranges::sort(numbers);
    std::vector<uint32_t> all(0x27);
    std::ranges::generate(all, [number = 0xFFFF0001u]() mutable { return number++; });
    EXPECT_EQ(numbers, all);
}

TEST(HookTable, RunsEachRowsMembersInTheirOrder) {
    const Members empty = {EmptyHookMember};
    const std::pair<HookId, Members> kRows[] = {
        {HookPostLogo,
         {ShowPostLogo, ClearLogoTextLine, ResetRequestHook, ShowLargeScreenHint, AnnounceConsoleReady,
          LargeScreenLogoHook}},
        {HookEnterSetup, {CheckSetupPassword, RenameBootOptionsByPort, IgnoringResult<NotifyBoardSetupEntry>}},
        {HookProceedToBoot, empty},
        {HookDriverEntry, {InitPostWindowState, InstallPostStatusProtocol}},
        {HookBootFlowStart, empty},
        {HookBeforeLegacyBoot, {EmptyHookMember, SelectPostVideoMode, ClearLegacyTableCopy}},
        {HookAfterLegacyBoot, {EmptyHookMember, RetryLegacyGroup}},
        {HookBeforeEfiBoot,
         {StopPostKeyTimer, SelectPostVideoMode, IgnoringResult<CopyTablesToLegacyArea>,
          IgnoringResult<NotifyBoardBeforeBoot>, BootOsLoaderFromFixedDisk}},
        {HookAfterEfiBoot, {EmptyHookMember, IgnoringResult<NotifyBoardAfterBoot>}},
        {HookAfterSaveChanges, {EmptyHookMember, CountSettingUpdates}},
        {HookAfterLoadDefaults, {EmptyHookMember, RefreshSecureBootState, LoadTpmDefaults}},
        {HookPostWaitLoop, empty},
        {HookInvalidKey, empty},
        {HookAfterRestoreUserDefaults, empty},
        {HookAfterLoadDefaultCaches, empty},
        {HookAfterDiscardChanges, {EmptyHookMember, RefreshSecureBootState}},
        {HookSettingChanged, empty},
        {HookBootPopupMenu, {IgnoringResult<ShowBootPopupMenu>}},
        {HookBootPopupSelection, {MarkBootPopupCalled}},
        {HookBeforeSetupReset,
         {ClearCmosFlagHook, EmptyHookMember, EmptyHookMember, ReadAmdSetupHook, EmptyHookMember,
          SataSettingsPreservationOffHook}},
        {HookBootSelectedOption, empty},
        {HookPostScreenReady, empty},
        {HookAdjustSetupPages,
         {AdjustTopLevelPages, InstallTextDateTimeHandlers, CopyAmdSetupHook<kSecondGenerationFamily>,
          CopyAmdSetupHook<kThirdGenerationFamily>, CopyAmdSetupHook<kFifthGenerationFamily>}},
        {HookTextPostScreenReady, {EmptyHookMember, AnnounceConsoleReady}},
        {HookLeaveQuietBoot, empty},
        {HookSetupStart, {EmptyHookMember, EmptyHookMember, WatchCsmSettingsSave, InstallSetupServices}},
        {HookReserved27, {}},
    };
    ASSERT_EQ(kHookTable.rows.size(), std::size(kRows));
    for (const auto& [id, members] : kRows) {
        const auto found = FindHookMembers(kHookTable.rows, id);
        ASSERT_TRUE(found) << std::hex << id.number;
        EXPECT_EQ(Members(*found), members) << std::hex << id.number;
    }
}

uint64_t Seven(uint64_t) {
    return 7;
}

bool fallbackRan = false;

void NoteFallback() {
    fallbackRan = true;
}

void NoteFallbackWith(void*, uint64_t) {
    fallbackRan = true;
}

// A kept place does its nothing, and never lets the caller's default in.
TEST(HookTable, TheReservedPlacesAnswerZeroAndRunNoDefault) {
    for (const HookId id : {HookReserved10, HookReserved11, HookReserved12, HookReserved13}) {
        EXPECT_EQ(RunHookListWithResult(id, Seven, 1), 0u) << std::hex << id.number;
    }
    EXPECT_EQ(RunHookListWithResult(HookSetupStart, Seven, 1), 7u);  // no row of that form

    RunHookList(HookReserved27, NoteFallback);
    RunHookListWithArgs(HookReserved24, NoteFallbackWith, nullptr, 1);
    EXPECT_FALSE(fallbackRan);
    EXPECT_EQ(FindHookMembers(kHookTable.rows, HookReserved27)->size(), 0u);
    EXPECT_FALSE(FindHookMembers(kHookTable.rows, HookReserved24));
}

}  // namespace
}  // namespace foyer::test
