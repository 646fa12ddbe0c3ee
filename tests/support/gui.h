// The graphical toolkit on the in-memory screen, with the real fonts and art, worked through the keyboard and the
// board's pointer.
//
//     TEST_F(GuiTest, ButtonReportsAClick) {
//         auto* button = Root()->Add<CPushButton>();
//         ...
//         ClickAt(CentreOf(button->GetView()));
//         Screenshot("button");
//     }
#pragma once

#include <string>

#include "board/pointer/usb_tablet.h"
#include "gui/view/view.h"
#include "tests/firmware/firmware.h"

namespace foyer::test {

using board::TabletReport;

// These three also serve tests in which a Guest runs the whole of setup.
// Hands the board's pointer driver one report, at a pixel of the screen.
void QueuePointer(gfx::Point at, uint8_t buttons = 0, int8_t wheel = 0);
gfx::Point CentreOf(const CView* view);
// Saves the display as screenshots/<name>.png in the build folder.
void SaveScreenshot(const std::string& name);

class GuiTest : public FirmwareTest {
protected:
    // A subclass's constructor may choose the video mode before this.
    void SetUp() override;
    // Destroys every view, so that whatever is left over shows as a leak.
    void TearDown() override;

    static CView* Root();

    // Runs passes of the main loop until input, deferred work and repaints are done. Animations may still run.
    static void Settle();
    static void RunFor(Duration duration);

    // Each of these settles. A handler that runs a modal loop needs a Guest instead.
    static void Press(Key key);
    static void Press(std::initializer_list<Key> keys);
    static void Type(std::u16string_view text);
    void MoveTo(gfx::Point at);  // with the buttons as they are
    void PressAt(gfx::Point at);
    void ReleaseAt(gfx::Point at);
    void ClickAt(gfx::Point at);
    // Equal steps over `duration`, which gives the release its speed.
    void Drag(gfx::Point from, gfx::Point to, Duration duration = 1s, int steps = 10);
    void Wheel(int8_t notchesUp);

    static Colour PixelAt(gfx::Point at);
    static void Screenshot(const std::string& name);

private:
    gfx::Point pointer_;
    uint8_t buttons_ = 0;
};

}  // namespace foyer::test
