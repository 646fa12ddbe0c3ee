// What runs at each hook point, in order. A function whose result is of no use here is wrapped: [] { Function(); }.
#include "engine/hooks.h"

namespace foyer {

constinit const HookTable kHookTable = {
    .rows =
        {
            {HookPostLogo, {}},

            {HookEnterSetup, {}},

            {HookProceedToBoot, {}},

            {HookDriverEntry, {}},

            {HookBootFlowStart, {}},

            {HookBeforeLegacyBoot, {}},

            {HookAfterLegacyBoot, {}},

            {HookBeforeEfiBoot, {}},

            {HookAfterEfiBoot, {}},

            {HookAfterSaveChanges, {}},

            {HookAfterLoadDefaults, {}},

            {HookPostWaitLoop, {}},

            {HookInvalidKey, {}},

            {HookAfterRestoreUserDefaults, {}},

            {HookAfterLoadDefaultCaches, {}},

            {HookAfterDiscardChanges, {}},

            {HookSettingChanged, {}},

            {HookBootPopupMenu, {}},

            {HookBootPopupSelection, {}},

            {HookBeforeSetupReset, {}},

            {HookBootSelectedOption, {}},

            {HookPostScreenReady, {}},

            {HookAdjustSetupPages, {}},

            {HookTextPostScreenReady, {}},

            {HookLeaveQuietBoot, {}},

            {HookSetupStart, {}},
        },

    .postPasswordCheck = {},

    .keyToAction = {},

    .pollPostKeys = {},

    .encodePassword = {},

    .controlColors = {},

    .loadDefaults = {},

    .mouseToAction = {},
};

}  // namespace foyer
