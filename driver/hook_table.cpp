// What runs at each hook point, in order. A function whose result is of no use here is wrapped: IgnoringResult<F>.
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
#include "boot/security/drive_security.h"
#include "boot/security/password_hash.h"
#include "boot/security/passwords.h"
#include "boot/security/secure_boot.h"
#include "engine/hooks.h"
#include "engine/keys.h"
#include "engine/textui/action_source.h"
#include "engine/textui/colours.h"
#include "hwmon/board_hooks.h"
#include "setupui/service_protocol.h"
#include "setupui/setup_entry.h"
#include "textsetup/setup_entry_handlers.h"

namespace foyer {

constinit const HookTable kHookTable = {
    .rows =
        {
            {HookPostLogo,
             {ShowPostLogo, ClearLogoTextLine, ResetRequestHook, ShowLargeScreenHint, AnnounceConsoleReady,
              LargeScreenLogoHook}},
            {HookEnterSetup, {CheckSetupPassword, RenameBootOptionsByPort, IgnoringResult<NotifyBoardSetupEntry>}},
            {HookProceedToBoot, {EmptyHookMember}},
            {HookDriverEntry, {InitPostWindowState, InstallPostStatusProtocol}},
            {HookBootFlowStart, {EmptyHookMember}},
            {HookBeforeLegacyBoot, {EmptyHookMember, SelectPostVideoMode, ClearLegacyTableCopy}},
            {HookAfterLegacyBoot, {EmptyHookMember, RetryLegacyGroup}},
            {HookBeforeEfiBoot,
             {StopPostKeyTimer, SelectPostVideoMode, IgnoringResult<CopyTablesToLegacyArea>,
              IgnoringResult<NotifyBoardBeforeBoot>, BootOsLoaderFromFixedDisk}},
            {HookAfterEfiBoot, {EmptyHookMember, IgnoringResult<NotifyBoardAfterBoot>}},
            {HookAfterSaveChanges, {EmptyHookMember, CountSettingUpdates}},
            {HookAfterLoadDefaults, {EmptyHookMember, RefreshSecureBootState, LoadTpmDefaults}},
            {HookPostWaitLoop, {EmptyHookMember}},
            {HookInvalidKey, {EmptyHookMember}},
            {HookAfterRestoreUserDefaults, {EmptyHookMember}},
            {HookAfterLoadDefaultCaches, {EmptyHookMember}},
            {HookAfterDiscardChanges, {EmptyHookMember, RefreshSecureBootState}},
            {HookSettingChanged, {EmptyHookMember}},
            {HookBootPopupMenu, {IgnoringResult<ShowBootPopupMenu>}},
            {HookBootPopupSelection, {MarkBootPopupCalled}},
            {HookBeforeSetupReset,
             {ClearCmosFlagHook, EmptyHookMember, EmptyHookMember, ReadAmdSetupHook, EmptyHookMember,
              SataSettingsPreservationOffHook}},
            {HookBootSelectedOption, {EmptyHookMember}},
            {HookPostScreenReady, {EmptyHookMember}},
            {HookAdjustSetupPages,
             {AdjustTopLevelPages, InstallTextDateTimeHandlers, CopyAmdSetupHook<kSecondGenerationFamily>,
              CopyAmdSetupHook<kThirdGenerationFamily>, CopyAmdSetupHook<kFifthGenerationFamily>}},
            {HookTextPostScreenReady, {EmptyHookMember, AnnounceConsoleReady}},
            {HookLeaveQuietBoot, {EmptyHookMember}},
            // The setup service is announced to other drivers last, once the settings save is watched.
            {HookSetupStart, {EmptyHookMember, EmptyHookMember, WatchCsmSettingsSave, InstallSetupServices}},
            {HookReserved27, {}},
        },

    .rowsWithResult =
        {
            {HookReserved10, {ZeroHookMember}},
            {HookReserved11, {ZeroHookMember}},
            {HookReserved12, {ZeroHookMember}},
            {HookReserved13, {ZeroHookMember}},
        },

    .rowsWithArgs = {{HookReserved24, {EmptyHookMember}}},

    .postPasswordCheck = {CheckUserPassword, RegisterDriveSecurityNotify},

    .keyToAction = {KeyToAction},

    .pollPostKeys = {PollPostHotKeys, NotifyBoardKeyPoll},

    .encodePassword = {EncodePassword},

    .controlColors = {GetUiColors},

    .loadDefaults = {LoadDefaultsHandler},

    .mouseToAction = {MouseToAction},
};

}  // namespace foyer
