// The fan-control page: a profile chosen for a fan programs the chip at once, and the fan follows.
#include "board/fans/fan_calibration.h"
#include "board/fans/thermal_model.h"
#include "foyer/fan_curve.h"
#include "foyer/fan_settings.h"
#include "gui/widgets/controls/fan_curve_editor.h"
#include "hwmon/fan_model.h"
#include "setupui/model/page_display.h"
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

    static CFanCurveContainer& Editor() {
        ModelNode* node = FindNode(*ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::FanCurve; });
        EXPECT_NE(node, nullptr);
        return *node->WidgetAs<CFanCurveContainer>();
    }
    static CView* Point(size_t index) {
        std::vector<Ref<CView>> points = Editor().GetContentView()->Children();
        std::erase_if(points, [](const Ref<CView>& point) { return point.Get() == nullptr; });
        // Dragging raises a point, so find it by its place in the curve.
        std::ranges::sort(points, {}, [](const Ref<CView>& point) { return point->GetX(); });
        return points.at(index).Get();
    }
    static bool Offered(std::u16string_view text) {
        const ModelNode* button = FindNode(*ShownPage(), [&](ModelNode& node) {
            return node.Kind() == WidgetKind::PushButton && node.ShownValue() == SettingValue(std::u16string(text));
        });
        return button && button->ShownState() == WidgetState::Normal;
    }

    // With the pointer, in steps, as a user drags.
    void DragPoint(CView* point, gfx::Point by) {
        const gfx::Point from = CentreOf(point);
        for (const uint8_t buttons : {0, 1}) {
            QueuePointer(from, buttons);
            Machine().Settle();
        }
        for (int step = 1; step <= 5; ++step) {
            QueuePointer({from.x + by.x * step / 5, from.y + by.y * step / 5}, 1);
            Machine().Settle();
        }
        QueuePointer(from + by, 0);
        Machine().Settle();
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

TEST_F(FanControl, DraggedPointsKeepTheirSpacingAndUndoRestoresThem) {
    OpenFromTheSimplifiedPage("");
    Click(u"Manual");
    const FanCurve saved = Editor().Points();
    EXPECT_FALSE(Offered(u"Undo"));

    // Point 2 dragged onto point 1 stays 5 degrees to its right, and pushes it down to its own level.
    const int below = Point(1)->GetY() + 40 - Point(2)->GetY();
    DragPoint(Point(2), {Point(1)->GetX() - Point(2)->GetX(), below});
    const FanCurve moved = Editor().Points();
    EXPECT_EQ(moved.temperatures[2], CurvePixelOf(CurveTemperatureAt(saved.temperatures[1]) + 5));
    EXPECT_EQ(moved.duties[1], moved.duties[2]);
    EXPECT_EQ(moved.duties[1], saved.duties[1] + 40);
    EXPECT_TRUE(Offered(u"Undo"));
    EXPECT_TRUE(Offered(u"Apply"));
    SaveScreenshot("fan_curve_edited");

    // Point 3 dragged past the end stops at the end's temperature, and at the top of the plot.
    DragPoint(Point(3), {200, -200});
    EXPECT_EQ(Editor().Points().temperatures[3], CurvePixelOf(CurveTemperatureAt(saved.temperatures[4])));
    EXPECT_LE(Editor().Points().duties[3], 2u);

    Click(u"Undo");
    EXPECT_THAT(Editor().Points().temperatures, testing::ElementsAreArray(saved.temperatures));
    EXPECT_THAT(Editor().Points().duties, testing::ElementsAreArray(saved.duties));
    EXPECT_FALSE(Offered(u"Apply"));
}

TEST_F(FanControl, AnAppliedCurveIsSavedAndShownAfterTheReset) {
    RunBoot([&] {
        OpenFromTheSimplifiedPage("");
        Click(u"Manual");
        const uint32_t before = CurrentFanRecord(14)->manual.duties[1];
        DragPoint(Point(1), {0, -30});
        Click(u"Apply");
        EXPECT_FALSE(Offered(u"Apply"));
        // Higher on the graph is more duty.
        EXPECT_GT(CurrentFanRecord(14)->manual.duties[1], before);
        EXPECT_EQ(CurrentFanRecord(14)->manual.duties[1], GraphToFanCurve(Editor().Points()).duties[1]);
        Press(kEscape);
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    const std::optional<FanSettings> stored = VariableAs<FanSettings>(kFanSettingsName, kFanSettingsGuid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fans[0].profile, static_cast<uint8_t>(FanProfileKind::Manual));

    RunBoot([&] {
        OpenFromTheSimplifiedPage("");
        EXPECT_EQ(Editor().Mode(), FanProfileKind::Manual);
        EXPECT_EQ(DutyToPercent(GraphToFanCurve(Editor().Points()).duties[1]), stored->fans[0].manualD1Percent[0]);
        Press(kEscape);
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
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
