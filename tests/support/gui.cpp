/*
 * Drives the graphical application as a user would, without the driver's entry having run. SetUp
 * starts the application on the firmware's graphics output and the board's pointer. Input is
 * queued as keys or tablet reports, and Settle then runs main passes until the screen is quiet.
 * The pointer helpers share `pointer_` and `buttons_`, so a move during a press counts as a drag.
 */
#include "tests/support/gui.h"

#include <filesystem>

#include "base/protocol.h"
#include "board/pointer/pointer_driver.h"
#include "gui/application.h"
#include "gui/gui_state.h"
#include "gui/input/cursor.h"
#include "tests/support/driver.h"
#include "tests/support/paths.h"
#include "uefi/graphics_output.h"

namespace foyer::test {

void QueuePointer(gfx::Point at, uint8_t buttons, int8_t wheel) {
    // Maps a pixel to the middle of its share of the axis, so that rounding does not tip it into a
    // neighbour. With an extent of 100, pixel 10 gives 21/200 of the range. Pixels outside the
    // screen are clamped first: 150 becomes 99.
    const auto axis = [](int pixel, int extent) {
        return static_cast<uint16_t>((2 * std::clamp(pixel, 0, extent - 1) + 1) * TabletReport::kAxisRange /
                                     (2 * extent));
    };
    const auto screen = ScreenResolution();
    board::QueueTabletReport({buttons, axis(at.x, screen.width), axis(at.y, screen.height), wheel});
}

gfx::Point CentreOf(const CView* view) {
    return {view->GetAbsX() + view->GetWidth() / 2, view->GetAbsY() + view->GetHeight() / 2};
}

void SaveScreenshot(const std::string& name) {
    std::filesystem::create_directories(BuildPath("screenshots"));
    SaveScreenAsPng(BuildPath("screenshots/" + name + ".png"));
}

void GuiTest::SetUp() {
    LoadDriver();
    CApplication& application = CApplication::GetInstance();
    ASSERT_EQ(
        application.Start(*LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), LocateProtocol<PointerDriverProtocol>()),
        EFI_SUCCESS);
    // Out of the picture, until a test moves it.
    application.GetCursor()->GetView()->SetPosition(application.GetScreenWidth(), application.GetScreenHeight());
}

void GuiTest::TearDown() {
    CApplication::GetInstance().Stop();
}

CView* GuiTest::Root() {
    return CApplication::GetInstance().GetPageRoot();
}

void GuiTest::Settle() {
    constexpr int kQuietPasses = 2;
    constexpr int kMaxPasses = 8;  // an animation repaints in every pass
    CGuiState& state = CGuiState::GetInstance();
    for (int pass = 0, quiet = 0; pass < kMaxPasses && quiet < kQuietPasses; ++pass) {
        state.RunMainPass();
        const bool busy =
            state.IsFrameRequested(FrameKind::FullRepaint) || state.IsFrameRequested(FrameKind::PartialRepaint);
        // The quiet passes must be consecutive: busy, quiet, busy, quiet, quiet takes five passes,
        // because the third sets the count back to 0.
        quiet = busy ? 0 : quiet + 1;
    }
}

void GuiTest::RunFor(Duration duration) {
    constexpr Duration kFrame = 20ms;
    for (const Duration end = Uptime() + duration; Uptime() < end;) {
        // The last step is cut short so that the clock does not overshoot: 50 ms runs as 20, 20
        // and 10.
        AdvanceClock(std::min(kFrame, end - Uptime()));
        CGuiState::GetInstance().RunMainPass();
    }
    Settle();
}

void GuiTest::Press(Key key) {
    QueueKey(key);
    Settle();
}

void GuiTest::Press(std::initializer_list<Key> keys) {
    // Each key settles before the next one is queued, so a key acts on what the previous one left.
    for (const Key& key : keys) Press(key);
}

void GuiTest::Type(std::u16string_view text) {
    for (const char16_t character : text) Press(character);
}

void GuiTest::MoveTo(gfx::Point at) {
    pointer_ = at;
    QueuePointer(at, buttons_);
    Settle();
}

void GuiTest::PressAt(gfx::Point at) {
    // Arrives with the old buttons first, so the press is a separate report at a place where the
    // pointer already is.
    MoveTo(at);
    buttons_ = TabletReport::kLeft;
    MoveTo(at);
}

void GuiTest::ReleaseAt(gfx::Point at) {
    buttons_ = 0;
    MoveTo(at);
}

void GuiTest::ClickAt(gfx::Point at) {
    PressAt(at);
    ReleaseAt(at);
}

void GuiTest::Drag(gfx::Point from, gfx::Point to, Duration duration, int steps) {
    PressAt(from);
    const Duration start = Uptime();
    for (int step = 1; step <= steps; ++step) {
        // The times are measured from the start, so delays do not add up. If settling has already
        // passed the step's time, the clock stays where it is. Over 1 s in 10 steps from x = 0 to
        // 100, step 3 falls at 300 ms and x = 30.
        AdvanceClock(std::max(start + duration * step / steps - Uptime(), Duration::zero()));
        MoveTo({from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
    }
    ReleaseAt(to);
}

void GuiTest::Wheel(int8_t notchesUp) {
    for (int notch = 0; notch < std::abs(notchesUp); ++notch) {
        // One report per notch, each settled: -2 sends -1 twice, and 0 sends nothing.
        QueuePointer(pointer_, buttons_, notchesUp > 0 ? 1 : -1);
        Settle();
    }
}

Colour GuiTest::PixelAt(gfx::Point at) {
    Settle();
    // The alpha is forced to opaque, so comparisons depend on the colour channels alone.
    return gfx::WithAlpha(ScreenPixel(at.x, at.y), gfx::kOpaque);
}

void GuiTest::Screenshot(const std::string& name) {
    Settle();
    SaveScreenshot(name);
}

}  // namespace foyer::test
