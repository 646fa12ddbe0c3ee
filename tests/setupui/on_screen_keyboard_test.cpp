// The board's on-screen keyboard, hosted over setup's pages: shown by an edit box, typed on with the pointer, and put
// aside by the dialogs.
#include "base/protocol.h"
#include "foyer/overlay.h"
#include "foyer/setup_service.h"
#include "setupui/dialogs/date_time_dialog.h"
#include "setupui/dialogs/message_box.h"
#include "tests/firmware/graphics.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

// Where the board's keyboard stands at first, and its keys.
constexpr gfx::Point kKeyboardOrigin = {310, 532};
// The pitch is the distance from one key's left or top edge to the next, so 4 pixels lie between
// keys in both directions.
constexpr int kMargin = 6, kPitchX = 36, kPitchY = 32, kKeyWidth = 32, kKeyHeight = 28;
constexpr std::u16string_view kRows[] = {u"1234567890", u"qwertyuiop", u"asdfghjkl", u"zxcvbnm.-_"};
// The third row has nine letters, so Enter begins at column 9. The point lies a whole key width
// into it, not half: x is 310 + 6 + 324 + 32 = 672 and y is 532 + 6 + 64 + 14 = 616.
constexpr gfx::Point kEnterKey = {kKeyboardOrigin.x + kMargin + 9 * kPitchX + kKeyWidth,
                                  kKeyboardOrigin.y + kMargin + 2 * kPitchY + kKeyHeight / 2};
constexpr uint32_t kKeyFace = 0x4A525C;
constexpr uint32_t kPressedFace = 0x1CA8C0;
constexpr gfx::Point kQueryField = {260, 125};

// Gives the centre of a character's key from its row and column in kRows. For 'z', row 3 and
// column 0, that is x = 310 + 6 + 16 = 332 and y = 532 + 6 + 96 + 14 = 648. A character without a
// key fails the test but still returns, with the point 0, 0.
gfx::Point KeyOf(char16_t character) {
    for (int row = 0; row < static_cast<int>(std::size(kRows)); ++row) {
        const size_t column = kRows[row].find(character);
        if (column == std::u16string_view::npos) continue;
        return {kKeyboardOrigin.x + kMargin + static_cast<int>(column) * kPitchX + kKeyWidth / 2,
                kKeyboardOrigin.y + kMargin + row * kPitchY + kKeyHeight / 2};
    }
    ADD_FAILURE() << "no key for " << static_cast<int>(character);
    return {};
}

// A spot of the key's face that its label leaves free.
uint32_t FaceOf(gfx::Point key) {
    // Two pixels in from the key's top left corner, reckoned from its centre. It therefore suits
    // points from KeyOf, but not kEnterKey, which is no centre.
    return ScreenPixel(key.x - kKeyWidth / 2 + 2, key.y - kKeyHeight / 2 + 2);
}

class OnScreenKeyboard : public SetupTest {
protected:
    // Moves there with no button, presses and releases. Each state is handled before the next is
    // queued, so that none of them is missed.
    void Tap(gfx::Point at) {
        for (const uint8_t buttons : {0, 1, 0}) {
            QueuePointer(at, buttons);
            Machine().Settle();
        }
    }

    // The protocol's own flag is not enough: the 'q' key must also be on the screen, in the colour
    // of a key that is not held. Without a keyboard installed the answer is false.
    static bool KeyboardShown() {
        const auto* keyboard = LocateProtocol<OverlayProtocol>();
        return keyboard && keyboard->visible && FaceOf(KeyOf(u'q')) == kKeyFace;
    }
};

TEST_F(OnScreenKeyboard, TypesIntoTheEditBoxThatShowedIt) {
    EnterSetup("keyboard");
    Press(Scan(SCAN_F9));
    EXPECT_FALSE(KeyboardShown());
    Tap(kQueryField);
    ASSERT_TRUE(KeyboardShown());
    SaveScreenshot("on_screen_keyboard");

    // This press and the release below already type the first 'z'. The tap that follows types the
    // second, which is why the message speaks of 'ZZ'.
    QueuePointer(KeyOf(u'z'), 1);
    Machine().Settle();
    EXPECT_EQ(FaceOf(KeyOf(u'z')), kPressedFace) << "a held key is drawn again, alone";
    EXPECT_EQ(FaceOf(KeyOf(u'x')), kKeyFace);
    QueuePointer(KeyOf(u'z'), 0);
    Machine().Settle();
    EXPECT_EQ(FaceOf(KeyOf(u'z')), kKeyFace);

    Tap(KeyOf(u'z'));
    Tap(kEnterKey);
    EXPECT_TRUE(Shows(u"Your Search 'ZZ' did not match any results."));
    EXPECT_FALSE(LocateProtocol<OverlayProtocol>()->visible) << "the edit is over, and a dialog is in front";
    Press(kEnter);
    EXPECT_FALSE(KeyboardShown());
    // The keyboard does not come back when the dialog closes, only when the edit box is tapped
    // again.
    Tap(kQueryField);
    EXPECT_TRUE(KeyboardShown());
}

// Shown by its own driver rather than for an edit, it stays in front of the dialogs of edit fields; only the boxes that
// ask a question of their own put it away until they are answered.
TEST_F(OnScreenKeyboard, StaysAboveADialogOfEditFieldsAndGoesUnderAMessageBox) {
    EnterSetup("keyboard");
    Press(Scan(SCAN_F9));
    Tap(kQueryField);
    Press({kEnter, kEnter});  // the edit and the box that refuses an empty query
    auto* keyboard = LocateProtocol<OverlayProtocol>();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_FALSE(keyboard->visible);
    // Called through the protocol, as the keyboard's own driver would, with no edit under way.
    keyboard->Show(keyboard);

    RunInSetup(OpenDateTimeDialog);
    ASSERT_TRUE(Shows(u"System Date & Time setting"));
    EXPECT_TRUE(keyboard->visible);
    // The box is still open when RunInSetup comes back; the Enter below answers it.
    RunInSetup([] { RunMessageBox(u"", u"Over the keyboard", BoxType::Ok); });
    EXPECT_FALSE(keyboard->visible);
    Press(kEnter);
    ASSERT_TRUE(Shows(u"System Date & Time setting"));
    EXPECT_TRUE(keyboard->visible) << "the box is answered, and the dialog is in front again";
}

TEST_F(OnScreenKeyboard, AClickBesideItGoesToSetupAndNotToTheKeyboard) {
    EnterSetup("keyboard");
    Press(Scan(SCAN_F9));
    Tap(kQueryField);
    ASSERT_TRUE(KeyboardShown());
    // This point is 60 pixels over the keyboard's upper edge. Had the click typed a key as well,
    // the query would have two characters, and the message about the minimum of two would not
    // come.
    Tap({KeyOf(u'a').x, kKeyboardOrigin.y - 60});  // above it, on the page
    Tap(KeyOf(u'q'));
    Press(kEnter);
    EXPECT_TRUE(Shows(u"A query requires a minimum of two characters.")) << "a single q was typed, no more";
}

// The same search typed on the real keys gives the same result when no overlay protocol is
// installed.
TEST_F(OnScreenKeyboard, WithoutOneTheEditBoxesWorkAlone) {
    EnterSetup();
    Press(Scan(SCAN_F9));
    Tap(kQueryField);
    EXPECT_EQ(LocateProtocol<OverlayProtocol>(), nullptr);
    for (const char16_t character : std::u16string_view(u"zz")) Press(character);
    Press(kEnter);
    EXPECT_TRUE(Shows(u"Your Search 'ZZ' did not match any results."));
    EXPECT_NE(FaceOf(KeyOf(u'q')), kKeyFace);
}

// A component that paints a block larger than itself, and partly off its own area, when it is shown.
struct OversizedPainter : OverlayProtocol {
    // The area spans x from 400 to 500 and y from 300 to 380. The block painted by Show spans 350
    // to 650 and 250 to 550, so it passes the area on all four sides.
    static constexpr gfx::Rect kArea = gfx::Rect::FromSize(400, 300, 100, 80);
    static constexpr uint32_t kInk = 0xFF00C000;

    // The protocol's members are plain function pointers, so the lambdas capture nothing and reach
    // the painter's state through self. The cast down to OversizedPainter holds because the
    // protocol is its base.
    OversizedPainter() : OverlayProtocol{} {
        Start = [](OverlayProtocol*) EFIAPI -> EFI_STATUS { return EFI_SUCCESS; };
        Show = [](OverlayProtocol* self) EFIAPI -> EFI_STATUS {
            self->visible = true;
            // SetGraphicsOutput must have been called before this, as output is null until then.
            auto* output = static_cast<OversizedPainter*>(self)->output;
            std::vector<uint32_t> block(300 * 300, kInk);
            // From 50 pixels above and left of the area to far below and right of it.
            return output->Blt(output, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(block.data()),
                               EfiBltBufferToVideo, 0, 0, kArea.left - 50, kArea.top - 50, 300, 300, 0);
        };
        Hide = [](OverlayProtocol* self) EFIAPI -> EFI_STATUS {
            self->visible = false;
            return EFI_SUCCESS;
        };
        SetInputMode = [](OverlayProtocol*, OverlayInputMode) EFIAPI -> EFI_STATUS { return EFI_SUCCESS; };
        GetSize = [](OverlayProtocol*, size_t* width, size_t* height) EFIAPI -> EFI_STATUS {
            *width = kArea.Width();
            *height = kArea.Height();
            return EFI_SUCCESS;
        };
        MoveTo = [](OverlayProtocol*, size_t, size_t, size_t) EFIAPI -> EFI_STATUS { return EFI_SUCCESS; };
        GetOrigin = [](OverlayProtocol*, size_t, size_t* top, size_t* left) EFIAPI -> EFI_STATUS {
            *top = kArea.top;
            *left = kArea.left;
            return EFI_SUCCESS;
        };
        SetPointer = [](OverlayProtocol*, PointerDriverProtocol*) EFIAPI -> EFI_STATUS { return EFI_SUCCESS; };
        Stop = [](OverlayProtocol*) EFIAPI -> EFI_STATUS { return EFI_SUCCESS; };
        SetGraphicsOutput = [](OverlayProtocol* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* output, size_t)
                                EFIAPI -> EFI_STATUS {
            // Show paints through whatever output is handed over here, not on one that it finds
            // for itself. That gives the host a place to cut the painting.
            static_cast<OversizedPainter*>(self)->output = output;
            return EFI_SUCCESS;
        };
        CopyPixels = [](OverlayProtocol*, void*) EFIAPI -> EFI_STATUS { return EFI_UNSUPPORTED; };
    }

    EFI_GRAPHICS_OUTPUT_PROTOCOL* output = nullptr;
};

TEST_F(OnScreenKeyboard, WhatAComponentPaintsIsCutToItsOwnArea) {
    EnterSetup();
    OversizedPainter painter;
    // The painter takes the place of the board's keyboard, which this boot leaves out, and must
    // live as long as setup may call it.
    ASSERT_EQ(InstallProtocol(static_cast<const OverlayProtocol&>(painter)), EFI_SUCCESS);
    Press(Scan(SCAN_F9));
    Tap(kQueryField);
    ASSERT_TRUE(painter.visible);
    // Screen pixels are compared by their lower 24 bits, so the ink's top byte is masked off.
    constexpr uint32_t kInkRgb = OversizedPainter::kInk & 0xFFFFFF;
    const gfx::Rect area = OversizedPainter::kArea;
    EXPECT_EQ(ScreenPixel(area.left + 1, area.top + 1), kInkRgb);
    EXPECT_EQ(ScreenPixel(area.right - 1, area.bottom - 1), kInkRgb);
    // This point, 510 and 390, and the next, 380 and 310, lie outside the area but inside the
    // painted block. Without the cut both would show the ink.
    EXPECT_NE(ScreenPixel(area.right + 10, area.bottom + 10), kInkRgb) << "nothing lands outside the component";
    EXPECT_NE(ScreenPixel(area.left - 20, area.top + 10), kInkRgb);
}

}  // namespace
}  // namespace foyer::test
