/*
 * Checks that a canvas puts a frame around an overlay's area and hands a drag of that frame on to
 * the overlay.
 */
#include "gui/widgets/controls/overlay_canvas.h"

#include "tests/gui/widgets/control_fixture.h"
#include "tests/gui/widgets/fake_overlay.h"

namespace foyer::test {
namespace {

using OverlayCanvas = ControlTest;

TEST_F(OverlayCanvas, FramesTheComponentAndIsDraggedOnlyByItsFrame) {
    FakeOverlay overlay(gfx::Rect::FromSize(100, 150, 640, 400));
    auto* canvas = Root()->Add<COverlayCanvas>(overlay);
    canvas->SyncWithOverlay();
    const gfx::Rect frame = gfx::Rect::FromSize(98, 70, 644, 482);
    EXPECT_EQ(canvas->GetView()->GetBounds(), frame);
    EXPECT_EQ(PixelAt({100, 150}), FakeOverlay::kGap);
    EXPECT_TRUE(canvas->GetView()->IsFocusable() && canvas->GetContentView()->IsFocusable());

    Drag({300, 300}, {400, 400});
    EXPECT_EQ(canvas->GetView()->GetBounds(), frame);
    // The frame's right edge starts at 98 + 644 = 742, so of the 600 pixels asked for it gets 282,
    // up to 1024. The overlay shifts with it: 100 + 282 = 382 and 150 + 10 = 160.
    Drag({300, 100}, {900, 110});
    EXPECT_EQ(canvas->GetView()->GetBounds().right, 1024);
    EXPECT_EQ(overlay.area.Origin(), (gfx::Point{382, 160}));
}

}  // namespace
}  // namespace foyer::test
