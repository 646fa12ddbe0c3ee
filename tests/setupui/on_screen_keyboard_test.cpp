// The board's on-screen keyboard, hosted over setup's pages: shown by an edit box, typed on with the pointer, and put
// aside by the dialogs.
#include "base/protocol.h"
#include "foyer/overlay.h"
#include "tests/firmware/graphics.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

// Where the board's keyboard stands at first, and its keys.
constexpr gfx::Point kKeyboardOrigin = {310, 594};
constexpr int kMargin = 6, kPitchX = 36, kPitchY = 32, kKeyWidth = 32, kKeyHeight = 28;
constexpr std::u16string_view kRows[] = {u"1234567890", u"qwertyuiop", u"asdfghjkl", u"zxcvbnm.-_"};
constexpr gfx::Point kEnterKey = {kKeyboardOrigin.x + kMargin + 9 * kPitchX + kKeyWidth,
                                  kKeyboardOrigin.y + kMargin + 2 * kPitchY + kKeyHeight / 2};
constexpr uint32_t kKeyFace = 0x4A525C;
constexpr uint32_t kPressedFace = 0x1CA8C0;
constexpr gfx::Point kQueryField = {260, 125};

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
    return ScreenPixel(key.x - kKeyWidth / 2 + 2, key.y - kKeyHeight / 2 + 2);
}

class OnScreenKeyboard : public SetupTest {
protected:
    void Tap(gfx::Point at) {
        for (const uint8_t buttons : {0, 1, 0}) {
            QueuePointer(at, buttons);
            Machine().Settle();
        }
    }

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
    Tap(kQueryField);
    EXPECT_TRUE(KeyboardShown());
}

TEST_F(OnScreenKeyboard, AClickBesideItGoesToSetupAndNotToTheKeyboard) {
    EnterSetup("keyboard");
    Press(Scan(SCAN_F9));
    Tap(kQueryField);
    ASSERT_TRUE(KeyboardShown());
    Tap({KeyOf(u'a').x, kKeyboardOrigin.y - 60});  // above it, on the page
    Tap(KeyOf(u'q'));
    Press(kEnter);
    EXPECT_TRUE(Shows(u"A query requires a minimum of two characters.")) << "a single q was typed, no more";
}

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

}  // namespace
}  // namespace foyer::test
