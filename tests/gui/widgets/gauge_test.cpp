/*
 * Checks the level bar, the scale dial, the line graph and the fan spinner by the numbers they
 * work out, and by single pixels where only the drawing tells. Each test makes its widget through
 * the fixture, sets a value or a state, and lets the interface settle or time pass where the
 * result depends on it. Steps within a test build on the state that earlier ones leave, above all
 * in the spinner's.
 */
#include "gui/widgets/controls/fan_spinner.h"
#include "gui/widgets/controls/level_bar.h"
#include "gui/widgets/controls/line_graph.h"
#include "gui/widgets/controls/scale_dial.h"
#include "tests/gui/widgets/control_fixture.h"

namespace foyer::test {
namespace {

using namespace style;
using Gauges = ControlTest;

TEST_F(Gauges, ABarFillsByWholePercents) {
    auto* bar = Make<CLevelBar>(nullptr, {Size(200, 20)});
    // The edges take 2 of the 200 pixels. Without a maximum the value itself is the percentage, so
    // 50 fills 99. A third is cut to 33 percent, 65 pixels and not 66. The billions would overflow
    // 32 bits, and 9 of 2 stops at the full 198.
    const std::pair<Level, int> cases[] = {
        {{50, 0}, 99}, {{1, 3}, 65}, {{2'000'000'000, 4'000'000'000}, 99}, {{9, 2}, 198}};
    for (const auto& [level, width] : cases) {
        bar->SetValue(level);
        EXPECT_EQ(bar->FillWidth(), width) << level.value;
    }
}

TEST_F(Gauges, ABarKeepsItsPercentageThroughANewSizeAndItsDisabledColourThroughANewValue) {
    constexpr Colour kStyled = 0xFF202020, kDisabled = 0xFF808080, kOrange = 0xFFF08040;
    auto* bar = Make<CLevelBar>(nullptr, {Size(200, 20), Background(kStyled), DisabledBackground(kDisabled)});
    EXPECT_EQ(bar->FillColour(), kStyled);
    bar->SetValue(Level{1, 4});
    EXPECT_EQ(bar->FillColour(), kOrange);
    // A quarter of the 400 pixels inside the edges is 100.
    bar->GetView()->SetWidth(402);
    EXPECT_EQ(bar->FillWidth(), 100);

    bar->SetState(WidgetState::Disabled);
    bar->SetValue(Level{1, 2});
    EXPECT_EQ(bar->FillColour(), kDisabled);
    EXPECT_EQ(bar->FillWidth(), 200);
    bar->SetState(WidgetState::Normal);
    EXPECT_EQ(bar->FillColour(), kOrange);
}

TEST_F(Gauges, ABarShowsFrameColoursOnlyOnceItsLookIsUpdated) {
    constexpr Colour kRed = 0xFFFF0000;
    auto* bar = Make<CLevelBar>(nullptr, {Size(200, 20), DrawFrameBorder(), FrameBorder(kRed)});
    bar->SetValue(Level{0, 100});
    // At level zero the fill does not cover the point looked at. Red shows later as a low green
    // part, with room for blending.
    EXPECT_EQ(PixelAt({100, 3}), gfx::kWhite);
    bar->UpdateAppearance();
    EXPECT_LT(gfx::GreenOf(PixelAt({100, 3})), 0x80);
}

TEST_F(Gauges, ADialTurnsItsNeedlesWithinItsAngles) {
    const auto angleAt450 = [&](int end) {
        const auto* dial =
            MakeFilled<CScaleDial>({Size(200, 200), DialEndAngle(end)}, SettingValueType::Uint16, int64_t{450});
        Settle();
        return dial->NeedleAngle();
    };
    // The reading is half of the range. Halfway from the default start of 180 to 270 is 225, and
    // to 0 it is 90, so the needle also turns backwards.
    EXPECT_EQ(angleAt450(270), 225);
    EXPECT_EQ(angleAt450(0), 90);
}

TEST_F(Gauges, ADialShowsItsReadingBelowRightOfTheHubInTheFormatOfASignedRange) {
    const NumberRange hexadecimal{.maximum = 900, .format = NumberFormat::Hexadecimal};
    const auto readingOf = [&](SettingValueType type) {
        auto* dial = Make<CScaleDial>(nullptr, {Size(200, 100), DialEndAngle(270)});
        dial->SetValueType(type);
        dial->SetOptions(hexadecimal);
        dial->SetValue(int64_t{450});
        Settle();
        // The hub is at (100, 50), so the label starts 13 to its right and 6 below.
        EXPECT_EQ(PositionOf(dial->ValueLabel().GetView()), (gfx::Point{113, 56}));
        return dial->ValueLabel().GetText();
    };
    // 450 is 1C2 in hexadecimal. The unsigned type ignores the format of this signed range.
    EXPECT_EQ(readingOf(SettingValueType::Int16), u"1C2");
    EXPECT_EQ(readingOf(SettingValueType::Uint16), u"450");
}

TEST_F(Gauges, AGraphWithoutAScaleOrAKnownProfileDrawsNothing) {
    FanCurveRecord curves{};
    curves.profile = FanProfileKind{9};
    for (const GraphDescriptor& graph : {GraphDescriptor{false, 0}, GraphDescriptor{true, 100}}) {
        Make<CLineGraph>(nullptr, {Size(50, 50), Graph(&graph), Curves(&curves)})->AppendSample(40);
    }
    const Colour ground = PixelAt({100, 100});
    // Column 49 is the graph's last, and (100, 100) lies outside it.
    for (int y = 0; y < 50; ++y) EXPECT_EQ(PixelAt({49, y}), ground);
}

TEST_F(Gauges, ASpinnerStepsThroughItsCycleWhileItRuns) {
    auto* spinner = Make<CFanSpinner>(nullptr, {Size(40, 40)});
    const auto nextFrames = [&](int count) {
        std::vector<uint16_t> frames;
        for (; count > 0; --count) {
            Pass(34ms);
            frames.push_back(spinner->ShownImageId());
        }
        return frames;
    };
    spinner->SetSpeedClass(FanSpeedClass::Fast);
    spinner->SetSpinning(true);
    EXPECT_THAT(nextFrames(6), testing::ElementsAre(1843, 1842, 1841, 1840, 1839, 1844));
    spinner->SetSpeedClass(FanSpeedClass::Slow);
    // The sixth step above brought the count back to 0, so nine more make it 9.
    EXPECT_EQ(nextFrames(9).back(), 1845);
    spinner->SetSpinning(false);
    EXPECT_EQ(nextFrames(2).back(), 1845);
    // The count 9 is beyond the fast cycle, whose pictures it still picks from: 1835 would be no frame of the fan.
    spinner->SetSpeedClass(FanSpeedClass::Fast);
    // 9 modulo the six fast frames is 3, and 1844 - 3 is 1841.
    EXPECT_EQ(spinner->ShownImageId(), 1841);
    spinner->SetFixedImage(1837);
    EXPECT_EQ(spinner->ShownImageId(), 1837);
}

}  // namespace
}  // namespace foyer::test
