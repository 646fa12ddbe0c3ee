// The fan model and the chip it programs, down to the board's registers and the speeds its fans then turn at.
#include <gmock/gmock.h>

#include "base/protocol.h"
#include "board/fans/thermal_model.h"
#include "board/platform/chipset.h"
#include "foyer/hwmon_chip.h"
#include "hwmon/fan_chip.h"
#include "hwmon/fan_model.h"
#include "tests/support/hwmon.h"

namespace foyer::test {
namespace {

constexpr uint8_t kCurveBank = 0;
constexpr uint8_t kMiddleBank = 2;

// Header n's registers: bank 0 from 0x60 + 8(n-1), bank 2 from 0x10 + 16(n-1).
uint8_t Curve(uint8_t header, uint8_t offset) {
    // For example, header 2 at offset 4 is 0x60 + 8 + 4 = 0x6C.
    return board::FanChipRegister(kCurveBank, static_cast<uint8_t>(0x60 + 8 * (header - 1) + offset));
}
uint8_t Middle(uint8_t header, uint8_t offset) {
    // The blocks are 16 apart here, so header 3 at offset 1 is 0x10 + 32 + 1 = 0x31.
    return board::FanChipRegister(kMiddleBank, static_cast<uint8_t>(0x10 + 16 * (header - 1) + offset));
}

class FanChipTest : public HwMonTest {
protected:
    FanChipTest() { StartBoard(); }
    // Wraps the published chip interface, which is there because the constructor has started the
    // board.
    FanChip Chip() { return FanChip(*static_cast<HwMonChipProtocol*>(LocateInterface(HwMonChipProtocol::kGuid))); }
};

TEST(FanSlope, IsFixedPointAndSaturates) {
    struct Case {
        int32_t rise, degrees;
        uint8_t code;
    };
    // The code counts eighths of a duty unit per degree, cut down to a whole number: 100 x 8 / 30
    // = 26.6 gives 0x1A. Its top is 0x7F, or 15.875 units a degree. Cases without a usable slope
    // get that top value too, while a rise of 0 stays 0.
    for (const Case& c : {
             Case{100, 30, 0x1A},
             Case{100, 20, 0x28},
             Case{95, 20, 0x26},
             Case{240, 7, 0x7F},  // 34.25 units a degree: steeper than the chip takes, not cut to a flat 0x12
             Case{255, 1, 0x7F},
             Case{10, 0, 0x7F},   // no degrees to rise over
             Case{-10, 5, 0x7F},  // a falling duty
             Case{0, 10, 0},
         }) {
        EXPECT_EQ(FanSlopeCode(c.rise, c.degrees), c.code) << c.rise << " over " << c.degrees;
    }
}

TEST_F(FanChipTest, TwoSlopeCurveProgramsBothSegmentsAndLatches) {
    // The curve runs from 60 at 30 degrees to 160 at 50 and on to full duty, 255, at 70.
    Chip().ProgramFanTwoSlopeCurve(2, 30, 50, 70, 60, 160);
    EXPECT_EQ(Curve(2, 0), 0x80);
    EXPECT_EQ(Curve(2, 1), 30);
    EXPECT_EQ(Curve(2, 2), 70);
    EXPECT_EQ(Curve(2, 3), 60);
    // The first segment rises 100 over 20 degrees, 5 a degree, and 5 x 8 = 0x28.
    EXPECT_EQ(Curve(2, 4), 0x28);
    EXPECT_EQ(Middle(2, 0), 50);
    // The second segment rises 95 over 20 degrees, code 0x26. That is two less than the first
    // one's 0x28, and 0xFE is -2 in a byte.
    EXPECT_EQ(Middle(2, 1), 0xFE);
    EXPECT_EQ(board::FanChipRegister(kCurveBank, 0x16) & 0x80, 0x80);  // header 2 enabled
    EXPECT_EQ(board::FanChipRegister(kCurveBank, 0x0A) & 0x80, 0);     // the strobe pulsed and fell
}

TEST_F(FanChipTest, ManualCurveKeepsSteepSegmentsSteep) {
    // 34 and 15 duty units a degree: both saturate, where cutting them to a byte would leave a flat first segment.
    Chip().ProgramFanManualCurve(3, 40, 0, 47, 240, 48, 255);
    EXPECT_EQ(Curve(3, 4) & 0x7F, 0x7F);
    EXPECT_EQ(Middle(3, 1), 0x80);

    // The first segment steeper than the second: one straight line from the first point to the third.
    Chip().ProgramFanManualCurve(3, 40, 100, 50, 200, 70, 220);
    // The segments rise 10 and then 1 a degree, so the line from 40 degrees at 100 to 70 degrees
    // at 220 takes their place: 120 over 30 is 4 a degree, code 0x20.
    EXPECT_EQ(Curve(3, 4) & 0x7F, FanSlopeCode(120, 30));
    EXPECT_EQ(Middle(3, 1), 0x80);
    EXPECT_EQ(Curve(3, 1), 40);
    EXPECT_EQ(Curve(3, 2), 70);
    // The middle point is still written, although the slope doesn't change there.
    EXPECT_EQ(Middle(3, 0), 50);

    Chip().ProgramFanManualCurve(3, 40, 200, 50, 100, 60, 90);  // falling all the way
    EXPECT_EQ(Curve(3, 4) & 0x7F, 0x7F);
}

TEST_F(FanChipTest, DriveBitsSelectTheHeadersDriveType) {
    // Header 1 has bit 0x08 in both registers: Type1 sets it in register 0 and leaves it clear in
    // register 1, where Type0 sets it.
    SetFanHeaderDriveBits(1, FanHeaderDrive::Type1);
    EXPECT_EQ(board::FanHeaderDriveRegister(0) & 0x08, 0x08);
    EXPECT_EQ(board::FanHeaderDriveRegister(1) & 0x08, 0);
    SetFanHeaderDriveBits(1, FanHeaderDrive::Type0);
    EXPECT_EQ(board::FanHeaderDriveRegister(1) & 0x08, 0x08);

    const uint32_t before[] = {board::FanHeaderDriveRegister(0), board::FanHeaderDriveRegister(1)};
    // Header 4 has no such bits, so the call must leave both registers as they were.
    SetFanHeaderDriveBits(4, FanHeaderDrive::Type1);
    EXPECT_EQ(board::FanHeaderDriveRegister(0), before[0]);
    EXPECT_EQ(board::FanHeaderDriveRegister(1), before[1]);
}

class FanModelTest : public HwMonTest {
protected:
    // The temperature is fixed at 60 degrees because the expected fan speeds below are worked out
    // for it.
    void SetUp() override { StartBoard("cpu-temperature=60"); }
};

TEST_F(FanModelTest, LoadsPresetsAndAValidUserCurve) {
    // Blocks 0, 1 and 2 belong to fans 14, 15 and 16, but fan 20 has block 4, so a block's index
    // can't be had by subtracting. Changes to the settings must come before the load, which builds
    // the records from them.
    Fans().fans[1].controlMode = FanControlMode::FullSpeed;
    Fans().fans[2].manualT1[0] = 70;  // above t2 and t3: pulled down below them
    LoadFanCurveModel();

    EXPECT_EQ(CurrentFanRecord(15)->profile, FanProfileKind::FullSpeed);
    const FanCurveRecord& fan16 = *CurrentFanRecord(16);
    EXPECT_EQ(fan16.driveType, 0u);
    EXPECT_EQ(fan16.minimumDuty, 51u);
    // The stored 70 is pulled down to 45, five below the next point's 50.
    EXPECT_THAT(fan16.manual.temperatures, testing::ElementsAre(0, 45, 50, 60, 75));
    // Settings hold percentages and records hold duties out of 255: 20% is 51 and 80% is 204.
    EXPECT_THAT(fan16.manual.duties, testing::ElementsAre(51, PercentToDuty(40), PercentToDuty(60), 204, 255));
    EXPECT_THAT(fan16.standard.temperatures, testing::ElementsAre(30, 50, 70, 80, 90));
    EXPECT_THAT(fan16.standard.duties, testing::ElementsAre(60, 160, 200, 230, 255));
    EXPECT_THAT(fan16.turbo.temperatures, testing::ElementsAre(25, 45, 65, 75, 85));
    EXPECT_THAT(fan16.silent.temperatures, testing::ElementsAre(40, 60, 80, 90, 100));
    EXPECT_EQ(CurrentFanRecord(20)->minimumTemperature, 20u);
    // Other drivers read the same records through the published array.
    const auto* published = LocateProtocol<const FanCurveModelProtocol>(kFanCurveModelProtocolGuid);
    ASSERT_NE(published, nullptr);
    // The published array is indexed by the fan's id less kFirstFanId.
    EXPECT_EQ((*published)[16 - kFirstFanId].fanId, 16u);
    EXPECT_THAT((*published)[16 - kFirstFanId].manual.duties, testing::ElementsAreArray(fan16.manual.duties));
}

TEST_F(FanModelTest, CalibrationRaisesTheMinimumDutyOfItsDriveType) {
    // Entry 1 belongs to fan 15 and holds 30 percent, a duty of 77 after rounding. The flags say
    // for which drive type a calibration holds, and it counts only while the fan's record has that
    // type.
    PutVariable(kFanCalibrationName, kFanCalibrationGuid, AsBytes(FanCalibration{{0, 30, 0, 0}}));
    const FanCalibrationFlags flags = {{FanCalibrationState::None, FanCalibrationState::DriveType0,
                                        FanCalibrationState::DriveType1, FanCalibrationState::None}};
    PutVariable(kFanCalibrationFlagsName, kFanSettingsGuid, AsBytes(flags));
    Fans().fans[1].manualD1Percent[0] = 20;  // a curve stored before the calibration, below where the fan stalls
    LoadFanCurveModel();
    EXPECT_EQ(CurrentFanRecord(15)->minimumDuty, 77u);
    // The stored 20 percent would be 51, below the new minimum, so both low points are lifted to
    // 77 and the higher ones stay.
    EXPECT_THAT(CurrentFanRecord(15)->manual.duties, testing::ElementsAre(77, 77, 153, 204, 255));
    EXPECT_EQ(CurrentFanRecord(16)->minimumDuty, 51u);  // calibrated for the other drive type
}

TEST_F(FanModelTest, DetectedDriveTypeChoosesTheRecord) {
    // The first chassis entry is fan 15. Its detected type 1 brings a higher minimum, 153 or 60
    // percent, while fan 16 keeps type 0.
    PutVariable(kFanDetectionName, kFanSettingsGuid, AsBytes(FanDetection{.chassisFans = {1, 0, 0}}));
    LoadFanCurveModel();
    EXPECT_EQ(CurrentFanRecord(15)->driveType, 1u);
    EXPECT_EQ(CurrentFanRecord(15)->minimumDuty, 153u);
    EXPECT_EQ(CurrentFanRecord(15)->stopOption, 1);
    EXPECT_EQ(CurrentFanRecord(16)->driveType, 0u);
}

TEST_F(FanModelTest, PresetProgramsTheChipAndTheFanFollows) {
    LoadFanCurveModel();
    const int32_t before = board::FanSpeedRpm(SensorCode::Chassis1Fan);
    // A preset brings its own points, so the curve passed in is left empty.
    ApplyFanProfile(15, FanProfileKind::Standard, {}, FanDriveType::Type0, 0);
    EXPECT_EQ(Fans().fans[1].controlMode, FanControlMode::DriveType0);
    EXPECT_EQ(Curve(2, 4), 0x28);
    EXPECT_EQ(Middle(2, 1), 0xFE);
    // At 60 degrees the curve is at 160 + 4.75 x 10 of 255.
    EXPECT_EQ(board::FanSpeedRpm(SensorCode::Chassis1Fan), 207 * 1800 / 255);
    EXPECT_NE(board::FanSpeedRpm(SensorCode::Chassis1Fan), before);

    ApplyFanProfile(15, FanProfileKind::FullSpeed, {}, FanDriveType::Type0, 0);
    EXPECT_EQ(Fans().fans[1].controlMode, FanControlMode::FullSpeed);
    // Full speed changes the control mode alone. The stored profile still names the preset, so the
    // earlier choice isn't lost.
    EXPECT_EQ(Fans().fans[1].profile, static_cast<uint8_t>(FanProfileKind::Standard));
    EXPECT_EQ(board::FanSpeedRpm(SensorCode::Chassis1Fan), 1800);
}

TEST_F(FanModelTest, ManualCurveIsStoredWithinItsLimits) {
    LoadFanCurveModel();
    // These duties are on the scale of 255 and not percentages: the raw 20 lies below the minimum
    // of 51 and comes back as 20 percent only after being raised.
    const FanCurve curve = {{0, 40, 55, 90, 75}, {51, 20, 150, 30, 255}};
    ApplyFanProfile(14, FanProfileKind::Manual, curve, FanDriveType::Type0, 1);
    const FanSettingsBlock& block = Fans().fans[0];
    EXPECT_EQ(block.profile, static_cast<uint8_t>(FanProfileKind::Manual));
    // The fourth temperature, 90, is cut to the curve's upper limit of 75.
    EXPECT_EQ(block.manualT3, 75);
    EXPECT_EQ(block.manualD3Percent, 100);    // below the minimum duty
    EXPECT_EQ(block.manualD1Percent[0], 20);  // raised to the minimum duty, 51
    EXPECT_EQ(block.manualT2[0], 55);
    EXPECT_EQ(Curve(1, 0), 0x80);  // the CPU fan ignores the stop switch
    EXPECT_EQ(Curve(1, 1), 40);
    EXPECT_EQ(Middle(1, 0), 55);
}

TEST_F(FanModelTest, StopSwitchLetsAChassisFanStop) {
    // The second chassis entry makes fan 16 a type 1 fan, whose minimum duty is 153, the value the
    // curve below starts with.
    PutVariable(kFanDetectionName, kFanSettingsGuid, AsBytes(FanDetection{.chassisFans = {0, 1, 0}}));
    LoadFanCurveModel();
    const FanCurve curve = {{0, 65, 70, 72, 75}, {153, 160, 200, 240, 255}};
    ApplyFanProfile(16, FanProfileKind::Manual, curve, FanDriveType::Type1, 1);
    EXPECT_EQ(Fans().fans[2].stopEnabled, 1);
    // With stopping allowed, this register holds the first point's temperature, 65, where a fan
    // that must keep turning has 0x80.
    EXPECT_EQ(Curve(3, 0), 65);
    EXPECT_EQ(board::FanSpeedRpm(SensorCode::Chassis2Fan), 0);  // 60 degrees is below the first point
}

TEST_F(FanModelTest, TheFifthFanIsNeverProgrammed) {
    LoadFanCurveModel();
    const FanSettings before = Fans();
    // Copies both banks whole, so that a write to a register nobody thought of would be noticed as
    // well.
    const auto registers = [] {
        std::vector<uint8_t> all;
        for (unsigned bank : {0u, 2u}) {
            for (unsigned n = 0; n < 256; ++n) all.push_back(board::FanChipRegister(bank, n));
        }
        return all;
    };
    const std::vector<uint8_t> chip = registers();
    ApplyFanProfile(20, FanProfileKind::Turbo, {}, FanDriveType::Type0, 0);
    // A preset for this fan leaves the settings unchanged byte for byte.
    EXPECT_EQ(std::memcmp(&before, &Fans(), sizeof before), 0);

    ApplyFanProfile(20, FanProfileKind::Manual, {{20, 40, 50, 60, 75}, {51, 100, 150, 200, 255}}, FanDriveType::Type0,
                    0);
    // A manual curve is kept, in the settings and in the record, but the registers still match the
    // copy taken before.
    EXPECT_EQ(Fans().fans[4].profile, static_cast<uint8_t>(FanProfileKind::Manual));
    EXPECT_EQ(CurrentFanRecord(20)->manual.temperatures[2], 50u);
    EXPECT_EQ(registers(), chip);
}

TEST_F(FanModelTest, MissingSettingsOrChipLeaveTheChipAlone) {
    LoadFanCurveModel();
    const uint8_t slope = Curve(2, 4);
    RemoveProtocol(HwMonChipProtocol::kGuid);
    ApplyFanProfile(15, FanProfileKind::Turbo, {}, FanDriveType::Type0, 0);
    // Without the chip's protocol the choice is still stored; just the programming is left out.
    EXPECT_EQ(Fans().fans[1].profile, static_cast<uint8_t>(FanProfileKind::Turbo));
    EXPECT_EQ(Curve(2, 4), slope);

    // With the settings gone from the cache, loading keeps the earlier records and applying full
    // speed has no effect, so the record still says Turbo.
    Uncache(kFanSettingsName);
    LoadFanCurveModel();  // keeps what it has
    ApplyFanProfile(15, FanProfileKind::FullSpeed, {}, FanDriveType::Type0, 0);
    EXPECT_EQ(CurrentFanRecord(15)->profile, FanProfileKind::Turbo);
}

TEST(FanCurveClamp, KeepsFiveDegreesBetweenPoints) {
    struct Case {
        std::array<uint32_t, 5> in;
        uint32_t base;
        std::array<uint32_t, 5> out;
    };
    // Takes each case by value, because the clamp works in place on its first argument.
    for (Case c : {
             Case{{9, 0, 0, 0, 0}, 0, {0, 0, 5, 10, 15}},
             Case{{0, 40, 50, 60, 90}, 20, {20, 40, 50, 60, 75}},
             Case{{0, 70, 72, 90, 80}, 0, {0, 65, 70, 75, 75}},
             Case{{0, 0, 0, 0, 0}, 60, {60, 60, 65, 70, 75}},
         }) {
        // The base replaces the first point and 75 caps the last. In the third case 90 becomes 75,
        // then 72 becomes 70 and 70 becomes 65, each five below its neighbour. The first two
        // points may coincide, and so may the last two at 75.
        ClampFanCurve(c.in, c.base);
        EXPECT_EQ(c.in, c.out) << c.base;
    }
}

TEST(FanGraph, ConvertsBothWays) {
    const FanCurve curve = {{0, 30, 50, 70, 100}, {51, 102, 153, 204, 255}};
    const FanCurve pixels = ScaleFanCurveToGraph(curve, kFanGraphWidth, kFanGraphHeight);
    EXPECT_THAT(pixels.temperatures, testing::ElementsAre(0, 149, 248, 347, 495));
    // Pixels count from the top, so full duty is at 0 and smaller duties lie further down.
    EXPECT_THAT(pixels.duties, testing::ElementsAre(197, 148, 98, 49, 0));
    // Scaling cuts or rounds to whole pixels, yet the middle point comes back exactly: pixel 248
    // as 50 degrees and pixel 98 as duty 153.
    EXPECT_EQ(GraphToFanCurve(pixels).temperatures[2], 50u);
    EXPECT_EQ(GraphToFanCurve(pixels).duties[2], 153u);
    // A point below the graph's bottom edge gives duty 0 and doesn't wrap round to a huge unsigned
    // number.
    EXPECT_EQ(GraphToFanCurve({{600, 0, 0, 0, 0}, {400, 0, 0, 0, 0}}).duties[0], 0u);  // off the graph
}

}  // namespace
}  // namespace foyer::test
