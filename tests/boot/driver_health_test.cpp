// The drivers that report on their health, as setup lists them, and the repair that choosing one asks for.
#include "boot/driver_health.h"

#include <gmock/gmock.h>

#include "tests/support/driver.h"

namespace foyer::test {
namespace {

constexpr EFI_GUID kCountGuid = "B2E7C41D-58A3-4F96-8D0B-61C9E35A27F4"_guid;

TEST(DriverHealth, AnUnhealthyControllerIsListedAndRepaired) {
    StartDriver("without=pointer unhealthy-driver");
    EXPECT_EQ(DriverHealthDriverLine(0), u"Foyer Storage Driver     Repair Required");
    EXPECT_EQ(DriverHealthDriverLine(1), std::nullopt);

    ASSERT_EQ(RefreshDriverHealthCount(0), EFI_SUCCESS);
    EXPECT_EQ(VariableAs<uint64_t>(u"DrvHealthCtrlCnt", kCountGuid), 1u);
    EXPECT_EQ(DriverHealthControllerLine(0), u"Storage Controller     Repair Required");
    EXPECT_EQ(DriverHealthControllerLine(1), std::nullopt);

    ProcessDriverHealthEntry(ControlRecord{}, 0);
    EXPECT_THAT(DebugLog(), testing::HasSubstr("health: controller repaired"));
    EXPECT_EQ(DriverHealthControllerLine(0), u"Storage Controller     Healthy");
    EXPECT_EQ(DriverHealthDriverLine(0), u"Foyer Storage Driver     Healthy");
}

}  // namespace
}  // namespace foyer::test
