// The fan-control page: a profile chosen for a fan programs the chip at once, and the fan follows.
#include "board/fans/fan_calibration.h"
#include "board/fans/thermal_model.h"
#include "foyer/fan_curve.h"
#include "foyer/fan_settings.h"
#include "hwmon/fan_model.h"
#include "setupui/pages/simplified_page.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

class FanControl : public SetupTest {
protected:
    void OpenFromTheSimplifiedPage(const std::string& boardOptions) {
        EnterSetup(boardOptions);
        Press(Scan(SCAN_F7));
        ASSERT_TRUE(IsJyxPageShown());
        Press(Scan(SCAN_F6));
        ASSERT_TRUE(Shows(u"Aerol Control"));
    }
};

TEST_F(FanControl, AProfileProgramsTheChipAndTheFanFollows) {
    OpenFromTheSimplifiedPage("cpu-temperature=60");
    SaveScreenshot("fan_control");
    Click(u"CHA1 FAN");
    Click(u"Standard");
    // The board's standard curve of drive type 0: 30 to 70 degrees, duties 60 and 160.
    EXPECT_EQ(board::FanChipRegister(0, 0x6C), 0x28);
    EXPECT_EQ(board::FanChipRegister(2, 0x21), 0xFE);
    EXPECT_EQ(board::FanSpeedRpm(SensorCode::Chassis1Fan), 207 * 1800 / 255);

    Click(u"Full Speed");
    EXPECT_EQ(board::FanSpeedRpm(SensorCode::Chassis1Fan), 1800);
    Press(kEscape);
    EXPECT_TRUE(IsJyxPageShown());
    EXPECT_TRUE(Machine().RunUntil([] { return Shows(u"1800 RPM"); }, 30s));
}

TEST_F(FanControl, AChosenProfileIsSavedWithTheSettings) {
    RunBoot([&] {
        OpenFromTheSimplifiedPage("");
        Click(u"CHA2 FAN");
        Click(u"Turbo");
        Press(kEscape);
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    const std::optional<FanSettings> stored = VariableAs<FanSettings>(kFanSettingsName, kFanSettingsGuid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fans[2].controlMode, FanControlMode::DriveType0);
    EXPECT_EQ(stored->fans[2].profile, static_cast<uint8_t>(FanProfileKind::Turbo));
}

// The board's tuner finds the lowest duty of each connected fan; the user curve may not go below it.
TEST_F(FanControl, OptimizeAllCalibratesTheConnectedFans) {
    OpenFromTheSimplifiedPage("fans=1,2");
    ASSERT_EQ(CurrentFanRecord(15)->minimumDuty, kUncalibratedMinimumDuty[0]);
    Click(u"Optimize All");
    EXPECT_EQ(CurrentFanRecord(14)->minimumDuty, PercentToDuty(board::StallPercent(0)));
    EXPECT_EQ(CurrentFanRecord(15)->minimumDuty, PercentToDuty(board::StallPercent(1)));
    EXPECT_EQ(CurrentFanRecord(15)->manual.duties[0], PercentToDuty(board::StallPercent(1)));
    EXPECT_EQ(CurrentFanRecord(16)->minimumDuty, kUncalibratedMinimumDuty[0]);  // nothing on that header

    const std::optional<FanCalibrationFlags> tuned =
        VariableAs<FanCalibrationFlags>(kFanCalibrationFlagsName, kFanSettingsGuid);
    ASSERT_TRUE(tuned);
    EXPECT_EQ(tuned->fans[1], FanCalibrationState::DriveType0);
    EXPECT_EQ(tuned->fans[2], FanCalibrationState::None);
}

TEST_F(FanControl, F6WorksOnlyOnTheMainPages) {
    EnterSetup();
    Click(u"Boot");
    Press(Scan(SCAN_F6));
    EXPECT_TRUE(Shows(u"Aerol Control"));  // the advanced view counts
    Press(kEscape);
    EXPECT_FALSE(Shows(u"Optimize All"));
}

}  // namespace
}  // namespace foyer::test
