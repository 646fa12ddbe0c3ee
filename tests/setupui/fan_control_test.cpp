// The fan-control page: a profile chosen for a fan programs the chip at once, and the fan follows.
#include "base/text.h"
#include "board/fans/fan_calibration.h"
#include "board/fans/thermal_model.h"
#include "engine/variables/cache.h"
#include "foyer/fan_curve.h"
#include "foyer/fan_settings.h"
#include "foyer/setup_variable.h"
#include "generated/images.h"
#include "gui/application.h"
#include "gui/images/image_cache.h"
#include "gui/text/tooltip.h"
#include "gui/widgets/controls/caption_button.h"
#include "gui/widgets/controls/fan_curve_editor.h"
#include "hwmon/fan_model.h"
#include "setupui/model/page_display.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/services.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

// The tests reach the fan page by its hot keys, find its widgets in the node tree of the shown
// page and move them with the pointer. What a choice did is then read from the chip's registers,
// from the current fan record or, after a save, from the stored variable.
class FanControl : public SetupTest {
protected:
    // Takes the place of a SetUp, because the board options differ between tests and must be given
    // when setup is entered. The check between the two keys matters: F6 opens the fan page from
    // the advanced view as well, so without it a failed F7 would go unnoticed.
    void OpenFromTheSimplifiedPage(const std::string& boardOptions) {
        EnterSetup(boardOptions);
        Press(Scan(SCAN_F7));
        ASSERT_TRUE(IsJyxPageShown());
        Press(Scan(SCAN_F6));
        ASSERT_TRUE(Shows(u"Aerol Control"));
    }

    // The result depends on the fan chosen at the moment, so ask again after choosing another one.
    static CFanCurveContainer& Editor() {
        // Each fan has an editor; the others are dormant.
        ModelNode* node = FindNode(
            *ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::FanCurve && !node.IsDormant(); });
        EXPECT_NE(node, nullptr);
        return *node->WidgetAs<CFanCurveContainer>();
    }
    // Index 0 is the leftmost of the five points and 4 the rightmost. The children are copied into
    // a vector of their own, so the sort leaves the view tree as it is. Empty entries are dropped
    // first, because the sort reads the position through each pointer.
    static CView* Point(size_t index) {
        std::vector<Ref<CView>> points = Editor().GetContentView()->Children();
        std::erase_if(points, [](const Ref<CView>& point) { return point.Get() == nullptr; });
        // Dragging raises a point, so find it by its place in the curve.
        std::ranges::sort(points, {}, [](const Ref<CView>& point) { return point->GetX(); });
        return points.at(index).Get();
    }
    // A button that is missing and one that is disabled both count as not offered.
    static bool Offered(std::u16string_view text) {
        const ModelNode* button = FindNode(*ShownPage(), [&](ModelNode& node) {
            return node.Kind() == WidgetKind::PushButton && node.ShownValue() == SettingValue(std::u16string(text));
        });
        return button && button->ShownState() == WidgetState::Normal;
    }

    static ModelNode* ButtonNode(std::u16string_view text) {
        return FindNode(*ShownPage(), [&](ModelNode& node) {
            return node.Kind() == WidgetKind::PushButton && node.ShownValue() == SettingValue(std::u16string(text));
        });
    }
    // False for a missing button too.
    static bool LooksSelected(std::u16string_view text) {
        const ModelNode* button = ButtonNode(text);
        return button && button->GetView()->IsSelected();
    }
    // A profile can look greyed in two ways, by its widget being held pressed or by its node's
    // state, so either one counts.
    static bool LooksGreyed(std::u16string_view text) {
        const ModelNode* button = ButtonNode(text);
        return button && (button->GetWidget()->IsPressed() || button->ShownState() != WidgetState::Normal);
    }
    static CView* ToolTip() { return CApplication::GetInstance().GetToolTip()->GetView(); }

    // With the pointer, in steps, as a user drags; `during` runs before the release.
    void DragPoint(CView* point, gfx::Point by, const std::function<void()>& during = {}) {
        // Taken once, before the drag: the point's view moves with the pointer, and its centre
        // would shift under the later steps.
        const gfx::Point from = CentreOf(point);
        for (const uint8_t buttons : {0, 1}) {
            QueuePointer(from, buttons);
            Machine().Settle();
        }
        // Multiplying before dividing makes the last step land exactly on the goal. A distance of
        // 40 gives 8, 16, 24, 32 and 40; one of 12 gives 2, 4, 7, 9 and 12.
        for (int step = 1; step <= 5; ++step) {
            QueuePointer({from.x + by.x * step / 5, from.y + by.y * step / 5}, 1);
            Machine().Settle();
        }
        // The button is still down here, which is when the drag's tooltip and the live curve can
        // be seen.
        if (during) during();
        QueuePointer(from + by, 0);
        Machine().Settle();
    }
    // A click in place, which focuses a point without dragging it. It takes any view, and the stop
    // switch, which has no caption to click by, uses it too.
    void ClickPoint(CView* point) {
        for (const uint8_t buttons : {0, 1, 0}) {
            QueuePointer(CentreOf(point), buttons);
            Machine().Settle();
        }
    }
};

TEST_F(FanControl, AProfileProgramsTheChipAndTheFanFollows) {
    // The temperature is fixed, so that the curve leads to one definite speed.
    OpenFromTheSimplifiedPage("cpu-temperature=60");
    SaveScreenshot("fan_control");
    Click(u"CHA1 FAN");
    Click(u"Standard");
    // The board's standard curve of drive type 0: 30 to 70 degrees, duties 60 and 160.
    EXPECT_EQ(board::FanChipRegister(0, 0x6C), 0x28);
    EXPECT_EQ(board::FanChipRegister(2, 0x21), 0xFE);
    // The speed is a share of the 1800 RPM that Full Speed gives below: 207 * 1800 / 255 is 1461
    // after the integer division.
    EXPECT_EQ(board::FanSpeedRpm(SensorCode::Chassis1Fan), 207 * 1800 / 255);

    Click(u"Full Speed");
    EXPECT_EQ(board::FanSpeedRpm(SensorCode::Chassis1Fan), 1800);
    Press(kEscape);
    EXPECT_TRUE(IsJyxPageShown());
    // The page behind may need time to show the new reading, so the machine runs on until it
    // appears, for 30 seconds at most.
    EXPECT_TRUE(Machine().RunUntil([] { return Shows(u"1800 RPM"); }, 30s));
}

TEST_F(FanControl, AChosenProfileIsSavedWithTheSettings) {
    // The whole boot runs inside, up to the reset; the variable is read after it, as the next boot
    // would find it.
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
    // The stored fans are numbered from the CPU fan: 0 is CPU, 1 is CHA1 and 2 is CHA2. The
    // current records of the same fans are 14, 15 and 16.
    EXPECT_EQ(stored->fans[2].controlMode, FanControlMode::DriveType0);
    EXPECT_EQ(stored->fans[2].profile, static_cast<uint8_t>(FanProfileKind::Turbo));
}

// The board's tuner finds the lowest duty of each connected fan; the user curve may not go below it.
TEST_F(FanControl, OptimizeAllCalibratesTheConnectedFans) {
    OpenFromTheSimplifiedPage("fans=1,2");
    // Still the uncalibrated value, so the one found below must come from the tuner.
    ASSERT_EQ(CurrentFanRecord(15)->minimumDuty, kUncalibratedMinimumDuty[0]);
    Click(u"Optimize All");
    // The tuner has to arrive at the duty where the board's own model says this fan stalls.
    EXPECT_EQ(CurrentFanRecord(14)->minimumDuty, PercentToDuty(board::StallPercent(0)));
    EXPECT_EQ(CurrentFanRecord(15)->minimumDuty, PercentToDuty(board::StallPercent(1)));
    // The user curve's first point is set to the new minimum along with it.
    EXPECT_EQ(CurrentFanRecord(15)->manual.duties[0], PercentToDuty(board::StallPercent(1)));
    EXPECT_EQ(CurrentFanRecord(16)->minimumDuty, kUncalibratedMinimumDuty[0]);  // nothing on that header

    // Read while setup is still running and with no F10 before it: the tuner stores its flags by
    // itself.
    const std::optional<FanCalibrationFlags> tuned =
        VariableAs<FanCalibrationFlags>(kFanCalibrationFlagsName, kFanSettingsGuid);
    ASSERT_TRUE(tuned);
    EXPECT_EQ(tuned->fans[1], FanCalibrationState::DriveType0);
    EXPECT_EQ(tuned->fans[2], FanCalibrationState::None);
}

TEST_F(FanControl, DraggedPointsKeepTheirSpacingAndUndoRestoresThem) {
    OpenFromTheSimplifiedPage("");
    Click(u"Manual");
    // These are graph pixels, not degrees and percent. Temperature grows to the right, but duty is
    // counted from the top, so a larger number here is a lower duty.
    const FanCurve saved = Editor().GetFanCurvePoints();
    EXPECT_FALSE(Offered(u"Undo"));

    // Point 2 dragged onto point 1 stays 5 degrees to its right, and pushes it down to its own level.
    const int below = Point(1)->GetY() + 40 - Point(2)->GetY();
    DragPoint(Point(2), {Point(1)->GetX() - Point(2)->GetX(), below});
    const FanCurve moved = Editor().GetFanCurvePoints();
    // The spacing is kept in degrees, so the expected place goes from pixels to degrees, adds 5
    // and goes back to pixels.
    EXPECT_EQ(moved.temperatures[2], CurvePixelOf(CurveTemperatureAt(saved.temperatures[1]) + 5));
    // The duty may not fall as the temperature rises, so point 1 had to come down the same 40
    // pixels.
    EXPECT_EQ(moved.duties[1], moved.duties[2]);
    EXPECT_EQ(moved.duties[1], saved.duties[1] + 40);
    EXPECT_TRUE(Offered(u"Undo"));
    EXPECT_TRUE(Offered(u"Apply"));
    SaveScreenshot("fan_curve_edited");

    // Point 3 dragged past the end stops at the end's temperature, and at the top of the plot.
    DragPoint(Point(3), {200, -200});
    EXPECT_EQ(Editor().GetFanCurvePoints().temperatures[3], CurvePixelOf(CurveTemperatureAt(saved.temperatures[4])));
    // The top of the plot is 0; a pixel or two of rounding is allowed.
    EXPECT_LE(Editor().GetFanCurvePoints().duties[3], 2u);

    // One Undo takes back both drags, and with nothing left to apply the Apply button is
    // withdrawn.
    Click(u"Undo");
    EXPECT_THAT(Editor().GetFanCurvePoints().temperatures, testing::ElementsAreArray(saved.temperatures));
    EXPECT_THAT(Editor().GetFanCurvePoints().duties, testing::ElementsAreArray(saved.duties));
    EXPECT_FALSE(Offered(u"Apply"));

    // After Undo the points are dragged as before.
    DragPoint(Point(2), {0, -30});
    EXPECT_EQ(Editor().GetFanCurvePoints().duties[2], saved.duties[2] - 30);
}

// Only the mouse moves a point: the arrows leave a focused one where it is.
TEST_F(FanControl, AFocusedPointStaysPutUnderTheArrowKeys) {
    OpenFromTheSimplifiedPage("");
    Click(u"Manual");
    const FanCurve saved = Editor().GetFanCurvePoints();
    // Clicked, not dragged: the point gets the focus and the curve is unchanged when the arrows
    // arrive.
    ClickPoint(Point(2));
    Press({Scan(SCAN_RIGHT), Scan(SCAN_UP), Scan(SCAN_UP)});
    EXPECT_THAT(Editor().GetFanCurvePoints().temperatures, testing::ElementsAreArray(saved.temperatures));
    EXPECT_THAT(Editor().GetFanCurvePoints().duties, testing::ElementsAreArray(saved.duties));
    // The keys must not count as an edit either.
    EXPECT_FALSE(Offered(u"Apply"));
}

TEST_F(FanControl, ADraggedPointShowsItsTemperatureAndDutyBesideThePointer) {
    OpenFromTheSimplifiedPage("");
    Click(u"Manual");
    DragPoint(Point(2), {0, -20}, [&] {
        EXPECT_TRUE(ToolTip()->IsVisible());
        // The expected text is made from where the point stands now, not from the drag distance,
        // so it holds however the editor limits or rounds the move.
        const FanCurve live = Editor().GetFanCurvePoints();
        const std::u16string expected = u"Temperature: " + SignedText(CurveTemperatureAt(live.temperatures[2])) +
                                        u"°C\nFan Power Duty: " + SignedText(CurveDutyPercentAt(live.duties[2])) + u"%";
        EXPECT_EQ(CApplication::GetInstance().GetToolTip()->GetText(), expected);
    });
    EXPECT_FALSE(ToolTip()->IsVisible());

    // Where the tooltip would leave the screen, it is not shown.
    DragPoint(Point(3), {1024, 0}, [&] { EXPECT_FALSE(ToolTip()->IsVisible()); });
}

TEST_F(FanControl, EachFanHasItsOwnEditorAndTheStopSwitchWhereItsDriveTypeOffersIt) {
    OpenFromTheSimplifiedPage("");
    Click(u"Manual");
    // Kept to show that each fan's editor lives on: choosing CHA1 gives another one, and coming
    // back to the CPU fan gives this one again, still on Manual.
    CFanCurveContainer* cpu = &Editor();
    EXPECT_FALSE(Shows(u"Fan off"));  // the CPU fan never stops

    Click(u"CHA1 FAN");
    EXPECT_NE(&Editor(), cpu);
    // Manual was chosen for the CPU fan alone; the chassis fan is still on Standard.
    EXPECT_EQ(Editor().Mode(), FanProfileKind::Standard);
    EXPECT_TRUE(LooksSelected(u"Standard"));
    EXPECT_FALSE(LooksSelected(u"Manual"));
    EXPECT_FALSE(Shows(u"Fan off"));
    const CView* toggle =
        FindNode(*ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::ToggleSwitch; })->GetView();
    for (const uint8_t buttons : {0, 1, 0}) {  // on its DC half
        // Three quarters along the switch is well inside its right half; the centre would lie on
        // the border between the two.
        QueuePointer({toggle->GetAbsX() + toggle->GetWidth() * 3 / 4, CentreOf(toggle).y}, buttons);
        Machine().Settle();
    }
    EXPECT_EQ(CurrentFanRecord(15)->driveType, static_cast<uint32_t>(FanDriveType::Type1));
    ASSERT_TRUE(Shows(u"Fan off"));
    // The switch is the picture button beside its label.
    ModelNode* label =
        FindNode(*ShownPage(), [](ModelNode& node) { return node.ShownValue() == SettingValue(u"Fan off"); });
    const auto& beside = label->Parent()->Children();
    const auto found = std::ranges::find(beside, WidgetKind::PushButton, &ModelNode::Kind);
    ASSERT_NE(found, beside.end());
    ModelNode* stop = found->Get();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->ShownState(), WidgetState::Disabled);  // outside Manual

    Click(u"Manual");
    // The node found before the click is used again: choosing Manual changes its state and does
    // not replace it.
    EXPECT_EQ(stop->ShownState(), WidgetState::Normal);
    SaveScreenshot("fan_control_stop");
    const gfx::Point middle = CentreOf(stop->GetView());
    // Compares the middle with a spot 20 pixels to its left; a picture that was not drawn would
    // leave both alike.
    EXPECT_NE(ScreenPixel(middle.x, middle.y), ScreenPixel(middle.x - 20, middle.y)) << "the switch's picture is drawn";
    ClickPoint(stop->GetView());
    // The click changes the editor alone; the fan's record takes the setting with Apply.
    EXPECT_TRUE(Editor().StopEnabled());
    Click(u"Apply");
    EXPECT_EQ(CurrentFanRecord(15)->stopEnabled, 1);

    Click(u"CPU FAN");
    EXPECT_EQ(&Editor(), cpu);
    EXPECT_EQ(Editor().Mode(), FanProfileKind::Manual);
    EXPECT_TRUE(LooksSelected(u"CPU FAN"));
}

TEST_F(FanControl, TheActiveProfileIsMarkedWhenThePageOpens) {
    OpenFromTheSimplifiedPage("");
    Click(u"Turbo");
    // The page is left and opened again, so the mark must come from the fan's record and not from
    // the click.
    Press(kEscape);
    Press(Scan(SCAN_F6));
    for (const std::u16string_view profile : {u"Standard", u"Silent", u"Full Speed", u"Manual"}) {
        EXPECT_FALSE(LooksSelected(profile)) << Narrow(profile);
    }
    EXPECT_TRUE(LooksSelected(u"Turbo"));
    // The active profile also gets the focus when the page opens.
    EXPECT_EQ(FocusedNode(), ButtonNode(u"Turbo"));
}

// Up and Down go between the profile row and the buttons below it; along the row Left and Right choose.
TEST_F(FanControl, TheArrowsGoBetweenTheProfilesAndTheButtons) {
    OpenFromTheSimplifiedPage("");
    Click(u"Manual");
    Press(Scan(SCAN_UP));
    EXPECT_EQ(FocusedNode(), ButtonNode(u"Manual"));
    Press(Scan(SCAN_DOWN));
    EXPECT_EQ(FocusedNode(), ButtonNode(u"Exit (ESC)"));  // Undo and Apply wait for an edit
    // Nothing lies below this button, so a second Down stays on it.
    Press(Scan(SCAN_DOWN));
    EXPECT_EQ(FocusedNode(), ButtonNode(u"Exit (ESC)"));
    Press(Scan(SCAN_UP));
    EXPECT_EQ(FocusedNode(), ButtonNode(u"Manual"));
    Press(Scan(SCAN_RIGHT));
    EXPECT_EQ(FocusedNode(), ButtonNode(u"Standard"));
    // Moving along the row is the choice itself: the record has changed without Enter.
    EXPECT_EQ(CurrentFanRecord(14)->profile, FanProfileKind::Standard);
}

// Under the pointer a profile lights its knob and not its text; greyed, the knob keeps the picture it had.
TEST_F(FanControl, AProfileUnderThePointerLightsOnlyItsKnob) {
    OpenFromTheSimplifiedPage("");
    Click(u"Manual");
    const auto* silent = ButtonNode(u"Silent")->WidgetAs<CCaptionButton>();
    // Asks for the image at each call, since the button swaps it.
    const auto knob = [silent] { return silent->GetIconView()->GetImage(); };
    QueuePointer(CentreOf(silent->GetView()));
    Machine().Settle();
    // The pointers are compared, which works because the cache gives the same image object for the
    // same picture.
    EXPECT_EQ(knob(), CImageCache::Get(art::kProfileKnobHover).Get());
    EXPECT_EQ(silent->GetLabel()->GetView()->GetForegroundColour(), gfx::kWhite);

    // The pointer stays on Silent; moving the focus into the fan list is what greys it.
    FocusNode(*ButtonNode(u"CHA2 FAN"));
    Machine().Settle();
    ASSERT_TRUE(LooksGreyed(u"Silent"));
    EXPECT_EQ(knob(), CImageCache::Get(art::kProfileKnobHover).Get());
}

TEST_F(FanControl, WhileTheFocusIsInTheFanListTheRestOfThePageIsGreyed) {
    OpenFromTheSimplifiedPage("");
    Click(u"Manual");
    // The focus moves to CHA2 without choosing it, so the page still shows the CPU fan, greyed.
    FocusNode(*ButtonNode(u"CHA2 FAN"));
    Machine().Settle();
    for (const std::u16string_view control : {u"Standard", u"Manual", u"Undo", u"Apply"}) {
        EXPECT_TRUE(LooksGreyed(control)) << Narrow(control);
    }
    // Finds the editor anew at each call: the CPU fan's before Enter and the one of CHA2 after it.
    const auto pointStates = [] {
        std::vector<WidgetState> states;
        const ModelNode* editor = FindNode(
            *ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::FanCurve && !node.IsDormant(); });
        for (const Ref<ModelNode>& point : editor->Children()) states.push_back(point->ShownState());
        return states;
    };
    constexpr WidgetState kOn = WidgetState::Normal, kGrey = WidgetState::Disabled;
    EXPECT_THAT(pointStates(), testing::ElementsAre(kOn, kGrey, kGrey, kGrey, kOn)) << "the ends never move";
    SaveScreenshot("fan_control_choosing");
    // Enter chooses the fan under the focus, moves the focus on to its profile and ends the
    // greying.
    Press(kEnter);
    EXPECT_FALSE(LooksGreyed(u"Standard"));
    EXPECT_EQ(FocusedNode(), ButtonNode(u"Standard"));  // the profile of the fan just chosen
    EXPECT_THAT(pointStates(), testing::Each(kOn));
}

TEST_F(FanControl, ThePointsStandOnTheCurveAtOtherScreenSizes) {
    // Set before setup is entered, so that the pages are laid out at this size from the start.
    screen = {800, 600};
    OpenFromTheSimplifiedPage("");
    Click(u"Manual");
    // Worked out from the record at the graph's own size. The editor must report the same numbers
    // whatever the screen size.
    const FanCurve stored = ScaleFanCurveToGraph(CurrentFanRecord(14)->manual, kFanGraphWidth, kFanGraphHeight);
    EXPECT_THAT(Editor().GetFanCurvePoints().temperatures, testing::ElementsAreArray(stored.temperatures));
    EXPECT_THAT(Editor().GetFanCurvePoints().duties, testing::ElementsAreArray(stored.duties));
    for (size_t i = 1; i < 4; ++i) {
        // The views are scaled from 1024 by 768 to the screen: a graph position of 512 stands at
        // 400 on a screen 800 wide. One pixel is allowed for rounding.
        EXPECT_NEAR(Point(i)->GetX(), stored.temperatures[i] * 800.0 / 1024, 1) << i;
        EXPECT_NEAR(Point(i)->GetY(), stored.duties[i] * 600.0 / 768, 1) << i;
    }
    SaveScreenshot("fan_control_800x600");

    // Applying an untouched curve at this size does not move it.
    const FanCurve before = CurrentFanRecord(14)->manual;
    // The rounding to the smaller screen must not find its way back into the record.
    Click(u"Apply");
    Click(u"Manual");
    EXPECT_THAT(CurrentFanRecord(14)->manual.duties, testing::ElementsAreArray(before.duties));
    EXPECT_THAT(CurrentFanRecord(14)->manual.temperatures, testing::ElementsAreArray(before.temperatures));
}

TEST_F(FanControl, AnAppliedCurveIsSavedAndShownAfterTheReset) {
    RunBoot([&] {
        OpenFromTheSimplifiedPage("");
        Click(u"Manual");
        // In the record's units, where more is a higher duty, opposite to the graph's pixels.
        const uint32_t before = CurrentFanRecord(14)->manual.duties[1];
        DragPoint(Point(1), {0, -30});
        Click(u"Apply");
        EXPECT_FALSE(Offered(u"Apply"));
        // Higher on the graph is more duty.
        EXPECT_GT(CurrentFanRecord(14)->manual.duties[1], before);
        // The record holds the edited points converted back from pixels to duties.
        EXPECT_EQ(CurrentFanRecord(14)->manual.duties[1], GraphToFanCurve(Editor().GetFanCurvePoints()).duties[1]);
        Press(kEscape);
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    const std::optional<FanSettings> stored = VariableAs<FanSettings>(kFanSettingsName, kFanSettingsGuid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fans[0].profile, static_cast<uint8_t>(FanProfileKind::Manual));

    // A second boot, which has just the stored variable to build the curve from.
    RunBoot([&] {
        OpenFromTheSimplifiedPage("");
        EXPECT_EQ(Editor().Mode(), FanProfileKind::Manual);
        // Compared in percent, the unit the variable keeps. Its list starts at the first movable
        // point, so entry 0 belongs to point 1 of the curve.
        EXPECT_EQ(DutyToPercent(GraphToFanCurve(Editor().GetFanCurvePoints()).duties[1]),
                  stored->fans[0].manualD1Percent[0]);
        Press(kEscape);
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
}

// The page behind it is read again: a setting that changed meanwhile, as a fan setting does here, is shown as it is.
TEST_F(FanControl, LeavingShowsThePageBehindWithFreshValues) {
    EnterSetup();
    Open({u"Boot", u"Boot Configuration"});
    ASSERT_EQ(ValueOf(u"Fast Boot"), u"Disabled");
    Press(Scan(SCAN_F6));
    ASSERT_TRUE(Shows(u"Aerol Control"));
    RunInSetup([] {
        const auto setup = FindVariableByName(kSetupVariableName, kSetupVariableGuid);
        ASSERT_TRUE(setup);
        const uint8_t enabled = 1;
        // Writes the one byte into the cache behind the page's back, while the fan page covers it.
        CurrentCache().Write(*setup, offsetof(SetupVariable, fastBoot), AsBytes(enabled));
    });
    Press(kEscape);
    EXPECT_EQ(ValueOf(u"Fast Boot"), u"Enabled");
}

TEST_F(FanControl, F6WorksOnlyOnTheMainPages) {
    EnterSetup();
    Click(u"Boot");
    Press(Scan(SCAN_F6));
    EXPECT_TRUE(Shows(u"Aerol Control"));  // the advanced view counts
    Press(kEscape);
    // Checked by a text of the fan page itself, which must be gone after Escape.
    EXPECT_FALSE(Shows(u"Optimize All"));
}

}  // namespace
}  // namespace foyer::test
