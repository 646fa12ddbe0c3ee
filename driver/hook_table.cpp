// What runs at each hook point, in order. A function whose result is of no use here is wrapped: [] { Function(); }.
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
#include "engine/variables/save.h"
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

            {HookEnterSetup, {CheckSetupPassword, RenameBootOptionsByPort, [] { NotifyBoardSetupEntry(); }}},

            {HookProceedToBoot, {}},

            {HookDriverEntry, {InitPostWindowState, InstallPostStatusProtocol}},

            {HookBootFlowStart, {}},

            {HookBeforeLegacyBoot, {SelectPostVideoMode, ClearLegacyTableCopy}},

            {HookAfterLegacyBoot, {RetryLegacyGroup}},

            {HookBeforeEfiBoot,
             {SelectPostVideoMode, [] { CopyTablesToLegacyArea(); }, [] { NotifyBoardBeforeBoot(); },
              BootOsLoaderFromFixedDisk}},

            {HookAfterEfiBoot, {[] { NotifyBoardAfterBoot(); }}},

            {HookAfterSaveChanges, {CountSettingUpdates}},

            {HookAfterLoadDefaults, {RefreshSecureBootState, LoadTpmDefaults}},

            {HookPostWaitLoop, {}},

            {HookInvalidKey, {}},

            {HookAfterRestoreUserDefaults, {}},

            {HookAfterLoadDefaultCaches, {}},

            {HookAfterDiscardChanges, {RefreshSecureBootState}},

            {HookSettingChanged, {}},

            {HookBootPopupMenu, {[] { ShowBootPopupMenu(); }}},

            {HookBootPopupSelection, {MarkBootPopupCalled}},

            {HookBeforeSetupReset, {ClearCmosFlagHook, ReadAmdSetupHook, SataSettingsPreservationOffHook}},

            {HookBootSelectedOption, {}},

            {HookPostScreenReady, {}},

            {HookAdjustSetupPages,
             {AdjustTopLevelPages, InstallTextDateTimeHandlers, CopyAmdSetupHook<kSecondGenerationFamily>,
              CopyAmdSetupHook<kThirdGenerationFamily>, CopyAmdSetupHook<kFifthGenerationFamily>}},

            {HookTextPostScreenReady, {AnnounceConsoleReady}},

            {HookLeaveQuietBoot, {}},

            {HookSetupStart, {InstallSetupServices, WatchCsmSettingsSave}},
        },

    .postPasswordCheck = {CheckUserPassword, RegisterDriveSecurityNotify},

    .keyToAction = {KeyToAction},

    .pollPostKeys = {PollPostHotKeys, NotifyBoardKeyPoll},

    .encodePassword = {EncodePassword},

    .controlColors = {GetUiColors},

    .loadDefaults = {LoadDefaultValues},

    .mouseToAction = {MouseToAction},
};

}  // namespace foyer
