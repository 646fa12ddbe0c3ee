/*
 * Covers what widgets have in common: frame colours, drag, resize and fling gestures, destruction
 * from within a callback, and the gradient indicator. The tests work through input and screen
 * pixels, with Rest in between to let changes be drawn. Pixels come back without alpha, so the
 * fill 0xFF000001 reads as 1.
 */
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/gradient_indicator.h"
#include "tests/gui/widgets/container_fixture.h"

namespace foyer::test {
namespace {

using namespace style;
using WidgetBase = ContainerTest;

TEST_F(WidgetBase, FrameFollowsPointerFocusAndState) {
    Box* box =
        Make<Box>(nullptr, {Bounds(100, 100, 80, 40), Focusable(), DrawFrameFill(), FrameFill(0xFF000001),
                            HoverFrameFill(0xFF000002), FocusFrameFill(0xFF000003), DisabledFrameFill(0xFF000004)});
    const auto fill = [] {
        Rest();
        return ScreenPixel(110, 110);
    };
    EXPECT_EQ(fill(), 1u);
    EXPECT_EQ(ScreenPixel(101, 101), 0u) << "the frame stands inside the shadow's band";
    // The pointer's colour goes before that of the focus, which shows once the pointer has left.
    Pointer({170, 130});
    EXPECT_EQ(fill(), 2u);
    Focus(box);
    EXPECT_EQ(fill(), 2u) << "a colour that is not set changes nothing";
    Pointer({500, 500});
    EXPECT_EQ(fill(), 3u);

    Pointer({170, 130});
    box->SetState(WidgetState::Disabled);
    EXPECT_EQ(fill(), 4u);
    Pointer({500, 500});
    box->SetState(WidgetState::Normal);
    EXPECT_EQ(fill(), 3u) << "it was disabled under the pointer, which has left since";
    box->SetState(WidgetState::Hidden);
    EXPECT_EQ(fill(), 0u);
}

TEST_F(WidgetBase, DragsAndResizesWithinLimits) {
    Box* box = Make<Box>(nullptr, {Bounds(100, 100, 50, 50)});
    box->SetGesture(Gesture::Drag);
    // Minus one is a real limit here and doesn't mean "none". The drag asks for x = 100 - 120 =
    // -20 and y = 100 + 60 = 160 and gets -1 and 130; the sides without a limit stay free.
    box->GetDragTracker().limits = {.minX = -1, .maxY = 130};
    Swipe({120, 120}, {-20, 10}, 6);
    // The swipe has let go, so this further move must not drag the box along.
    Pointer({300, 300});
    EXPECT_EQ(box->GetView()->GetBounds(), gfx::Rect::FromSize(-1, 130, 50, 50));

    box->SetGesture(Gesture::Resize);
    box->GetResizeTracker().limits.maxX = 70;
    // Four moves of 10 would make the box 90 by 90, but its width stops at 70.
    Swipe({20, 150}, {10, 10}, 4);
    EXPECT_EQ(box->GetView()->GetBounds(), gfx::Rect::FromSize(-1, 130, 70, 90));
}

// A fling comes to rest on the page multiple nearest to where it would have stopped: 249 and 251 pixels, here.
TEST_F(WidgetBase, AFlingEndsOnTheNearestPage) {
    const struct { int speed, ends; } cases[] = {{835, 200}, {839, 300}};
    for (const auto& c : cases) {
        constexpr int kMoves = 5;
        // Starts the box so far up that the swipe itself ends at y = 0, which leaves the fling
        // alone to decide the final place.
        Box* box = Make<Box>(nullptr, {Bounds(0, -kMoves * c.speed, 50, 50)});
        box->SetGesture(Gesture::Kinetic);
        box->GetKineticScroll().pageHeight = 100;
        const gfx::Point grip = {10, -kMoves * c.speed + 10};
        Swipe(grip, {0, c.speed}, kMoves, 1s);
        Rest();
        EXPECT_EQ(box->GetView()->GetY(), c.ends) << c.speed;
        box->GetView()->RemoveFromParent();
    }
}

TEST_F(WidgetBase, ACallbackMayDestroyThePage) {
    auto* page = Make<CPageContainer>(nullptr, {Size(400, 400)});
    Box* box = MakeBoxes(page, 1, 50, 50)[0];
    // A weak reference can be asked after the widget has gone. The raw page and box pointers must
    // not be used after the key.
    const WeakView view = box->GetView();
    box->SetCallback([page](void*, WidgetAction&) { page->GetView()->RemoveFromParent(); });
    Focus(box);

    EXPECT_EQ(Hit(CHAR_CARRIAGE_RETURN), nullptr);
    EXPECT_EQ(view.Get(), nullptr);
}

TEST_F(WidgetBase, IndicatorDrawsLinesAndFades) {
    const auto show = [](IndicatorStyle style, int y) {
        CView* view = Root()->Add<GradientIndicator>(style)->GetView();
        view->SetBounds(0, y, 200, 10);
        view->SetForegroundColour(0xFF0000FF);
    };
    show(IndicatorStyle::Hairline, 0);
    show(IndicatorStyle::FadeFromStart, 20);
    Rest();
    EXPECT_EQ(ScreenPixel(50, 8), 0u);
    // The hairline fills just the last of the view's ten pixel rows, 9.
    EXPECT_EQ(ScreenPixel(50, 9), 0xFFu);
    EXPECT_NEAR(ScreenPixel(0, 25), 0xFF, 4);
    // Halfway along the 200 pixels the blue has faded to about half, 0x80 of 0xFF.
    EXPECT_NEAR(ScreenPixel(100, 25), 0x80, 4);
}

}  // namespace
}  // namespace foyer::test
