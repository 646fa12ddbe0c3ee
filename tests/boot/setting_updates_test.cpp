#include "boot/flow/setting_updates.h"

#include <gmock/gmock.h>

#include "engine/hooks.h"
#include "foyer/setup_variable.h"
#include "tests/support/driver.h"

namespace foyer::test {
namespace {

using SettingUpdates = DriverTest;

TEST_F(SettingUpdates, EachSaveAddsOneToTheStoredCount) {
    StartDriver();
    RunHookList(HookAfterSaveChanges);
    EXPECT_THAT(VariableBytes(kSettingUpdateCountName, kSetupVariableGuid), testing::ElementsAre(1, 0, 0, 0));
    PutVariable(kSettingUpdateCountName, kSetupVariableGuid, std::vector<uint8_t>{0xFF, 0xFF, 0, 0});
    RunHookList(HookAfterSaveChanges);
    RunHookList(HookAfterSaveChanges);
    EXPECT_THAT(VariableBytes(kSettingUpdateCountName, kSetupVariableGuid), testing::ElementsAre(1, 0, 1, 0));
}

}  // namespace
}  // namespace foyer::test
