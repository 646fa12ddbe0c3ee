/*
 * Puts labels and a tooltip on the root view, changes them, and checks both the measured sizes and
 * what reaches the screen. The pixel tests go through Find, which settles pending work and returns
 * the box around the matching pixels, so a test compares boxes instead of whole pictures. Several
 * expected numbers rest on the scene's default font size of 18, where a line takes 22 pixels.
 */
#include "gui/text/label.h"

#include "base/text.h"
#include "foyer/image_provider.h"
#include "gui/application.h"
#include "gui/text/tooltip.h"
#include "tests/gui/scene.h"
#include "tests/support/gui.h"

namespace foyer::test {
namespace {

class LabelTest : public GuiTest {
protected:
    // The box around the screen's pixels that satisfy `wanted`.
    template <typename Predicate>
    static gfx::Rect Find(Predicate wanted) {
        Settle();
        gfx::Rect found;
        for (int y = 0; y < kSearched.bottom; ++y) {
            for (int x = 0; x < kSearched.right; ++x) {
                // The alpha byte is forced to opaque so that only the colour counts. Right and
                // bottom are exclusive: a single match at 7, 9 gives the box 7, 9, 8, 10.
                if (wanted(gfx::WithAlpha(ScreenPixel(x, y), gfx::kOpaque))) found = found.Union({x, y, x + 1, y + 1});
            }
        }
        return found;
    }
    // Works only on a black screen: over a coloured ground each pixel would count, and the box
    // would be the whole searched square.
    static gfx::Rect Ink() {
        return Find([](Colour pixel) { return pixel != gfx::kBlack; });
    }
    static gfx::Rect Ink(Colour colour) {
        return Find([colour](Colour pixel) { return pixel == colour; });
    }

    static constexpr gfx::Rect kSearched{0, 0, 400, 400};
};

TEST_F(LabelTest, EveryFontCoversEveryLanguage) {
    for (const EFI_GUID& key : {kRegularFontGuid, kMediumFontGuid, kBoldFontGuid}) {
        for (const std::u16string_view text : kSceneLanguages) {
            for (const char16_t character : text)
                EXPECT_TRUE(SetupFont(18, key).typeface->HasGlyph(character)) << int{character};
        }
    }
    EXPECT_NE(SetupFont(18, kBoldFontGuid).typeface, SetupFont(18).typeface);
    EXPECT_EQ(SetupFont(18, kImagePackageGuid).typeface, SetupFont(18, kRegularFontGuid).typeface);
    BuildScene(Root());
    Screenshot("scene");
}

TEST_F(LabelTest, WithoutTheVolumesFontsTheBuiltInOneServes) {
    FailCalls(Service::ReadSection, EFI_NOT_FOUND);
    LoadSetupFonts();
    AddSceneLabel(Root(), kSearched, u"Text");
    EXPECT_FALSE(Ink().IsEmpty());
    // The test above finds this character in all three font keys, so its absence shows that the
    // fallback is in use.
    EXPECT_FALSE(SetupFont(18).typeface->HasGlyph(u'中'));
}

TEST_F(LabelTest, LinesBreakBetweenWords) {
    const gfx::Font font = SetupFont(18);
    const struct {
        std::u16string_view text, room;
        // UTF-16 units that go to the first line, with the spaces or the line break that end it:
        // three letters and three spaces give 6 although only the letters fit, and CR LF counts as
        // two. A word too long for the room is cut, one character is taken even if it does not
        // fit, and a surrogate pair is not split.
        size_t units;
    } kCases[] = {
        {u"one two", u"one t", 4},          {u"one   two", u"one", 6},
        {u"one two", u"one two", 7},        {u"one\r\ntwo", u"one two three", 5},
        {u"unbreakable", u"unbr", 4},       {u"W", u"i", 1},
        {u"\U0001F600\U0001F600", u"i", 2},
    };
    for (const auto& [text, room, units] : kCases) {
        EXPECT_EQ(FindLineBreak(text, font, MeasureTextWidth(room, font)), units) << Narrow(text);
    }
    // A character that fits only in part is counted here: one pixel more than "unbr" already gives
    // five.
    EXPECT_EQ(CountFittingChars(u"unbreakable", font, font.Measure(u"unbr") + 1), 5u);
}

TEST_F(LabelTest, AnEscapeColoursWhatFollows) {
    constexpr Colour kRed = 0xFFFF0037;
    CLabel* label = AddSceneLabel(Root(), kSearched, u"HH\x1b[1;31;40mHH", 60);
    EXPECT_EQ(label->MeasureWidth(), MeasureTextWidth(u"HHHH", label->GetFont()));
    const gfx::Rect red = Ink(kRed);
    ASSERT_FALSE(red.IsEmpty());
    EXPECT_LT(Ink(kSceneText).right, red.left);

    label->SetText(u"HH\\x1b[1;31;40mHH");
    EXPECT_EQ(Ink(kRed), red);
    // The shorter sequence changes no colour but is still swallowed: the text ends at the same
    // right edge as before.
    label->SetText(u"HH\x1b[31mHH");
    EXPECT_TRUE(Ink(kRed).IsEmpty());
    EXPECT_EQ(Ink(kSceneText).right, red.right);

    // The shadow is the same text, escapes and all.
    label->SetText(u"HH\x1b[1;31;40mHH");
    label->GetView()->SetShadow(true);
    const gfx::Rect sharp = Ink(kRed);
    // The shadow's pixels need not match kRed exactly, so a ratio finds them. Plain text with red
    // 242 and green 245 fails it, as 2 * 245 + 16 is 506.
    const gfx::Rect reddish = Find([](Colour pixel) { return gfx::RedOf(pixel) > 2 * gfx::GreenOf(pixel) + 0x10; });
    EXPECT_GT(reddish.bottom, sharp.bottom + 2);
}

TEST_F(LabelTest, AlignmentPlacesTheText) {
    CLabel* label = AddSceneLabel(Root(), kSearched, u"HEH\nHEH");
    // The two lines make a block about 40 pixels wide and high, so its middle lies near 20 at the
    // start and near 400 - 20 = 380 at the end, on both axes.
    const std::pair<Alignment, int> kMiddles[] = {
        {Alignment::Start, 20}, {Alignment::Centre, 200}, {Alignment::End, 380}};
    for (const auto& [alignment, middle] : kMiddles) {
        label->SetHorizontalAlignment(alignment);
        label->SetVerticalAlignment(alignment);
        const gfx::Rect ink = Ink();
        EXPECT_NEAR((ink.left + ink.right) / 2, middle, 3);
        EXPECT_NEAR((ink.top + ink.bottom) / 2, middle, 3);
        EXPECT_NEAR(ink.Height(), 35, 1) << "both lines";
    }
}

TEST_F(LabelTest, TheViewFollowsTheText) {
    CLabel* label = AddSceneLabel(Root(), {0, 0, 100, 30}, u"");
    CView* view = label->GetView();
    label->SetPadding(5, 0);
    view->SetAutoWidth(true);
    label->SetText(u"A few short words");
    EXPECT_EQ(view->GetWidth(), label->MeasureWidth() + 10);
    EXPECT_EQ(label->MeasureHeight(), 22) << "it fits on one line";

    view->SetAutoHeight(true);
    std::u16string lines;
    for (int line = 0; line < 80; ++line) lines += u"line\n";
    label->SetText(lines);
    // The last line feed opens no full row of its own: 80 * 22 + 4 is 1764, while 81 rows would
    // need at least 1782.
    EXPECT_EQ(view->GetHeight(), 80 * 22 + 4);
}

TEST_F(LabelTest, TheToolTipIsItsLabelInAWhiteMargin) {
    auto* tooltip = Root()->Add<CToolTip>();
    CView* box = tooltip->GetView();
    const CView* label = box->GetFirstChild();
    EXPECT_FALSE(box->IsVisible());
    EXPECT_TRUE(box->IsAutoHeight()) << "the box follows its label";
    EXPECT_EQ(box->GetBackgroundColour(), gfx::kWhite);
    EXPECT_EQ(box->GetBounds(), gfx::Rect::FromSize(0, 0, 100, 100));
    EXPECT_EQ(label->GetBounds(), gfx::Rect::FromSize(3, 3, 94, label->GetHeight()));

    box->SetWidth(200);
    EXPECT_EQ(label->GetWidth(), 194);
    tooltip->SetText(u"One\nTwo");
    constexpr int kTwoLines = 2 * 16 + 4;
    EXPECT_EQ(box->GetBounds(), gfx::Rect::FromSize(0, 0, 200, kTwoLines + 6));
    box->SetPosition(40, 50);
    EXPECT_EQ(label->GetBounds(), gfx::Rect::FromSize(43, 53, 194, kTwoLines));
    EXPECT_EQ(box->GetHeight(), kTwoLines + 6);
}

TEST_F(LabelTest, TheCaretStandsAtItsIndex) {
    CLabel* label = AddSceneLabel(Root(), kSearched, u"");
    label->SetVerticalAlignment(Alignment::Start);
    label->SetCaretShown(true);
    const gfx::Rect home = Ink();
    EXPECT_EQ(home, gfx::Rect::FromSize(0, home.top, 1, 16));

    // Spaces and a line feed leave no ink, so Ink still finds the caret alone. Index 5 lies behind
    // all of them, at the start of the second line.
    label->SetText(u"    \n");
    label->SetCaretIndex(2);
    EXPECT_NEAR(Ink().left, label->GetFont().Measure(u"  "), 0.5);
    label->SetCaretIndex(5);
    EXPECT_EQ(Ink(), home.Offset({0, 22}));
}

}  // namespace
}  // namespace foyer::test
