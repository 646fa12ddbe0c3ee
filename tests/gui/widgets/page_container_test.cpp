/*
 * Builds small trees of pages, lists, rows and boxes, feeds them keys, pointer moves and time, and
 * checks where the focus lands, which events come out and what is drawn. A key starts at the
 * focused box and travels outwards through its containers, so the key tests set the focus first
 * and read it back afterwards. Recorded events stay until Take fetches them, which is why some
 * tests fetch and drop earlier ones. Rest lets animations run out before final positions or pixels
 * are read.
 */
#include "gui/widgets/containers/page_container.h"

#include <algorithm>

#include "gui/widgets/containers/horizontal_list.h"
#include "gui/widgets/containers/question_row.h"
#include "gui/widgets/containers/setup_page.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/widget_context.h"
#include "tests/gui/widgets/container_fixture.h"

namespace foyer::test {
namespace {

using namespace style;
using testing::SizeIs;
using Pages = ContainerTest;

TEST_F(Pages, TheWrapModeDecidesWhereKeysGoFromTheLastChild) {
    // The inner page holds First and Last, and stands between Before and After. Tab cycles in the outer one.
    enum Place { Before, First, Last, After };
    // Each row gives the expected landing place for four keys pressed on Last. Naming Last itself
    // means that the key leaves the focus where it is. WrapMode{9} is expected to behave exactly
    // as TabCycles does.
    const struct {
        WrapMode mode;
        Place up, down, right, tab;
    } cases[] = {
        {WrapMode::Always, First, First, First, After},     {WrapMode::Outermost, First, After, After, After},
        {WrapMode::TabCycles, Last, Last, After, First},    {WrapMode{9}, Last, Last, After, First},
        {WrapMode::TopRow, Last, After, First, After},      {WrapMode::BottomRow, Before, Last, First, After},
        {WrapMode::MiddleRow, Before, After, First, After}, {WrapMode::ClosedRow, Last, Last, Last, After},
    };
    for (const auto& c : cases) {
        auto* outer = Make<CWrapPageContainer>(nullptr, {Size(100, 100)});
        Box* before = MakeBoxes(outer, 1, 10, 10)[0];
        const auto inner = MakeBoxes(Make<CPageContainer>(outer, {Size(100, 100), Wrap(c.mode)}), 2, 10, 10);
        // The order of creation is the order of navigation. A braced list is evaluated from left
        // to right, so After is made here, behind the inner page that already exists.
        const Box* boxes[] = {before, inner[0], inner[1], MakeBoxes(outer, 1, 10, 10)[0]};

        const std::pair<Key, Place> keys[] = {
            {Scan(SCAN_UP), c.up}, {Scan(SCAN_DOWN), c.down}, {Scan(SCAN_RIGHT), c.right}, {CHAR_TAB, c.tab}};
        for (const auto& key : keys) {
            // The previous key may have moved the focus, so it goes back to Last before the next
            // one.
            Focus(boxes[Last]);
            EXPECT_EQ(Hit(key.first), boxes[key.second])
                << "mode " << static_cast<int>(c.mode) << ", key " << &key - keys;
        }
    }
}

TEST_F(Pages, WrappingAndEndAlwaysComeToAnEnd) {
    auto* page = Make<CPageContainer>(nullptr, {Size(100, 100)});
    const auto boxes = MakeBoxes(page, 2, 10, 10);
    Focus(boxes[1]);
    EXPECT_EQ(HitScan(SCAN_DOWN), boxes[0]);

    EXPECT_TRUE(page->Command(UiActionCode::End));
    EXPECT_EQ(Focused(), boxes[1]);

    // With no child left to take the focus, the search has to stop after a full round instead of
    // looping, and the focus stays put.
    for (Box* box : boxes) box->SetState(WidgetState::Disabled);
    EXPECT_EQ(HitScan(SCAN_DOWN), boxes[1]);
}

TEST_F(Pages, UnusedKeysGoOutwardsUntilACallbackTakesThem) {
    auto* outer = Make<CPageContainer>(nullptr, {Size(100, 100)});
    auto* inner = Make<CPageContainer>(outer, {Size(100, 100)});
    Focus(MakeBoxes(inner, 1, 10, 10)[0]);
    HitScan(SCAN_ESC);
    // Both nested pages report the unused key. Once the inner callback marks the action as
    // handled, the outer page no longer hears of it and the count drops to 0.
    EXPECT_THAT(Take(WidgetEvent::Cancelled), SizeIs(2));

    inner->SetCallback([](void*, WidgetAction& action) { action.handled = true; });
    HitScan(SCAN_ESC);
    EXPECT_THAT(Take(WidgetEvent::Cancelled), SizeIs(0));
}

TEST_F(Pages, TickOnceEachPeriod) {
    auto* page = Make<CWrapPageContainer>(nullptr, {TimerTicks(10)});
    // Setting the same period again must replace the running timer. A second timer beside the
    // first would double the three events expected in 3050 ms.
    page->ApplyProperties(BuildPropertyList({TimerTicks(10)}));
    Pass(3050ms);
    EXPECT_THAT(Take(WidgetEvent::Timer), SizeIs(3));
}

TEST_F(Pages, SlideInAndFadeOut) {
    auto* page = Make<CPageContainer>(nullptr, {Bounds(10, 20, 400, 100)});
    const CView* view = page->GetView();
    page->AnimationEnd();
    // The slide starts one page width to the right of its resting place, at 10 + 400 = 410. After
    // 200 ms an eighth of the way is done, which puts it at 360, give or take 2.
    page->StartSlideIn();
    Pass(200ms);
    EXPECT_NEAR(view->GetX(), 410 - 400 / 8, 2);
    EXPECT_FALSE(GuiIdle());

    // Told to leave while it is still coming in.
    page->AnimationEnd();
    page->SetFadeMode(true);
    page->StartSlideIn();
    Pass(200ms);
    // The fade has the same pace as the slide: an eighth of 255 is 31, so the alpha is near 224.
    EXPECT_NEAR(view->GetAlpha(), 255 - 255 / 8, 2);
    Rest();
    // The interrupted slide must not leave the page halfway: it ends hidden at its resting place,
    // with the alpha back at 255 so that it isn't transparent when shown again.
    EXPECT_EQ(PositionOf(view), (gfx::Point{10, 20}));
    EXPECT_TRUE(!view->IsVisible() && view->GetAlpha() == 255 && GuiIdle());

    page->StartSlideIn();
    // Removing the view in the middle of an animation must end that animation too, or the GUI
    // would never become idle.
    page->GetView()->RemoveFromParent();
    EXPECT_TRUE(GuiIdle());
}

// Five tabs of which three show, above a page with a list of two question rows.
class TabbedPage : public ContainerTest {
protected:
    // The bar colours carry no alpha, because they are compared with what ScreenPixel returns. The
    // row properties get them with 0xFF000000 added.
    static constexpr uint32_t kFocusBar = 0x0000F0;
    static constexpr uint32_t kHoverBar = 0x00F000;

    // The member initialisers have run by now, so the bar and its tabs are in the tree ahead of
    // the page, and values_ is ready to be filled.
    TabbedPage() {
        auto* list =
            Make<CVerticalListContainer>(Make<CPageContainer>(root_, {Bounds(0, 100, 300, 200)}), {Size(300, 200)});
        for (auto& row : rows_) {
            row = Make<CQuestionRowContainer>(
                list, {Width(300), FitHeight(), LeftMargin(20), TopMargin(5), ColumnSpacing(10), RowSpacing(4),
                       FocusBackground(0xFF000000 | kFocusBar), HoverBackground(0xFF000000 | kHoverBar)});
            // Serves as the row's prompt. It isn't kept, so values_ holds just the second box of
            // each row.
            Make<Box>(row, {Size(150, 25)});
            values_.push_back(MakeBoxes(row, 1, 100, 30)[0]);
        }
        Rest();
    }

    // Declaration order matters here: the bar needs root_ as its parent, and the tabs need bar_.
    CVornSetupPageContainer* root_ = Make<CVornSetupPageContainer>(nullptr, {Size(300, 300)});
    CHorizontalListContainer* bar_ = Make<CHorizontalListContainer>(root_, {Size(300, 40), ActivateOnMove()});
    std::vector<Box*> tabs_ = MakeBoxes(bar_, 5, 100, 40);
    CQuestionRowContainer* rows_[2];
    std::vector<Box*> values_;
};

TEST_F(TabbedPage, LeftAndRightInAPageMoveAlongTheTabs) {
    Focus(tabs_[0]);
    EXPECT_THAT(Take(WidgetEvent::PageFocused), SizeIs(0));
    Focus(values_[1]);
    EXPECT_EQ(Take(WidgetEvent::PageFocused).at(0).action.focusedUserData, values_[1]);

    // Left in the page steps back from tab 0 and wraps to tab 4, which the bar scrolls fully into
    // view, so that its right edge is at 300. ActivateOnMove makes the move report an activation
    // as well.
    EXPECT_EQ(HitScan(SCAN_LEFT), tabs_[4]);
    EXPECT_EQ(Take(WidgetEvent::Activated).at(0).sender, tabs_[4]);
    EXPECT_EQ(tabs_[4]->GetView()->GetBounds().right, 300);
    EXPECT_EQ(HitScan(SCAN_RIGHT), tabs_[0]);
    EXPECT_EQ(tabs_[0]->GetView()->GetAbsX(), 0);

    bar_->ApplyProperties(BuildPropertyList({NoWrap()}));
    EXPECT_EQ(HitScan(SCAN_LEFT), tabs_[0]);
}

TEST_F(TabbedPage, AContainerOutsideThePageTreeReactsToNothing) {
    Focus(tabs_[0]);
    // This reference keeps the view, and with it root_, alive after the removal, so that root_ can
    // still be notified.
    const Ref<CView> kept(root_->GetView());
    kept->RemoveFromParent();
    root_->Notify(NotifyCode::Right);
    EXPECT_EQ(Focused(), tabs_[0]);
}

TEST_F(TabbedPage, RowsLightUpAndReportTheFocus) {
    // Across: 20 of margin + 150 of prompt + 10 of spacing = 180. Down: the page at 100 + 40 for
    // the first row + 5 of top margin = 145.
    EXPECT_EQ(values_[1]->GetView()->GetBounds(), gfx::Rect::FromSize(180, 145, 100, 30));
    Focus(values_[0]);
    // Drops what the first focus reported, so that the two reports checked below come from the
    // Down key.
    Take({});
    Pointer({200, 150});
    Rest();
    EXPECT_EQ(ScreenPixel(5, 120), kFocusBar);
    EXPECT_EQ(ScreenPixel(5, 139), 0u);
    EXPECT_EQ(ScreenPixel(5, 160), kHoverBar);
    Pointer({10, 250});
    Pointer({10, 160});
    Rest();
    EXPECT_EQ(ScreenPixel(5, 160), 0u) << "only the children light the bar";

    HitScan(SCAN_DOWN);
    EXPECT_EQ(ScreenPixel(5, 120), 0u);
    EXPECT_EQ(ScreenPixel(5, 160), kFocusBar);
    // The row that loses the focus reports before the one that gains it.
    const auto reports = Take(WidgetEvent::RowFocus);
    ASSERT_THAT(reports, SizeIs(2));
    EXPECT_TRUE(reports[0].sender == rows_[0] && reports[0].action.argument == kRowFocusLeft);
    EXPECT_TRUE(reports[1].sender == rows_[1] && !reports[1].action.argument);
}

// Once lit, the bar stays so across the row's margins: only the cursor is drawn anew, never the bar at the row's left
// end.
TEST_F(TabbedPage, APointerMovingWithinARowRedrawsNoBar) {
    // The bar begins at the row's left end, while the points visited have an x of 10 or more, so a
    // drawn area starting at 5 or less means the bar and not the cursor.
    const auto barDrawn = [] {
        return std::ranges::any_of(TakeDrawnAreas(), [](const ScreenArea& area) { return area.left <= 5; });
    };
    TakeDrawnAreas();
    Pointer({30, 150});  // the prompt
    Rest();
    EXPECT_TRUE(barDrawn());
    for (const gfx::Point at : {gfx::Point{10, 150}, gfx::Point{30, 155}, gfx::Point{175, 150}, gfx::Point{200, 150}}) {
        Pointer(at);  // the row's margin, the prompt, the gap before the value, the value
        Rest();
        EXPECT_EQ(ScreenPixel(5, 160), kHoverBar) << at.x;
        EXPECT_FALSE(barDrawn()) << at.x;
    }
    Pointer({10, 150});
    Pointer({10, 250});
    Rest();
    EXPECT_EQ(ScreenPixel(5, 160), 0u) << "the pointer left the row from its margin";
}

TEST_F(TabbedPage, ARowWrapsItsFieldsAndCanKeepTheKeys) {
    Box* extra = MakeBoxes(rows_[0], 1, 100, 20)[0];
    rows_[0]->ApplyProperties(BuildPropertyList({RowMode(RowNavigation::ArrowsAndTab)}));
    Focus(extra);
    EXPECT_EQ(Hit(CHAR_TAB), values_[0]);
    EXPECT_EQ(HitScan(SCAN_LEFT), extra);
    // The extra box would end at 20 + 150 + 10 + 100 + 10 + 100 = 390, past the row's 300, so it
    // wraps to a second line at 5 + 30 + 4 = 39. The row then grows and pushes the next one down
    // to 64.
    EXPECT_EQ(PositionOf(extra->GetView()), (gfx::Point{20, 39}));
    EXPECT_EQ(rows_[1]->GetView()->GetY(), 64);

    // From the right: the last two side by side, and the first on a line of its own that is still inside the row.
    rows_[0]->ApplyProperties(BuildPropertyList({RowMode(RowNavigation::ArrowsRightAligned)}));
    Rest();
    EXPECT_EQ(extra->GetView()->GetX(), 190);
    EXPECT_EQ(values_[0]->GetView()->GetX(), 75);
    // The first child ends exactly where the next row begins, so its line is the lowest one and
    // the row's height has been fitted to it.
    EXPECT_EQ(rows_[0]->GetContentView()->GetFirstChild()->GetBounds().bottom, rows_[1]->GetView()->GetAbsY());
}

}  // namespace
}  // namespace foyer::test
