#include <gmock/gmock.h>

#include "engine/console/post_window.h"
#include "engine/console/text_drawing.h"
#include "engine/console/text_layout.h"
#include "engine/format.h"
#include "engine/hii/protocols.h"
#include "engine/keys.h"
#include "tests/firmware/firmware.h"

namespace foyer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::u16string> sent;
decltype(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::OutputString) realOutput;

EFI_STATUS EFIAPI RecordOutput(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out, const char16_t* text) {
    sent.emplace_back(text);
    return realOutput(out, text);
}

class TextConsole : public FirmwareTest {
protected:
    TextConsole() {
        LocateHiiProtocols();
        CreateShadowScreens();
        SetConsoleSize(kLargestGrid);
        SelectTextMode();
        ClearTextScreen();
        realOutput = std::exchange(SystemTable().ConOut->OutputString, RecordOutput);
    }

    static std::vector<std::u16string> Flush() {
        MarkScreenDirty();
        FlushShadowScreen();
        return std::exchange(sent, {});
    }
};

TEST_F(TextConsole, AFlushSendsOnlyWhatHasChanged) {
    std::u16string line(60, u'a');
    WriteTextAt(5, 3, line, kNormalText);
    EXPECT_THAT(Flush(), ElementsAre(line));
    WriteTextAt(5, 3, line, kNormalText);
    EXPECT_THAT(Flush(), IsEmpty());

    line[20] = line[22] = line[50] = u'X';
    WriteTextAt(5, 3, line, kNormalText);
    EXPECT_THAT(Flush(), ElementsAre(u"XaX", u"X"));
    EXPECT_EQ(ScreenRow(3), u"     " + line);
}

TEST_F(TextConsole, TextIsClippedAndNeverScrollsTheConsole) {
    WriteTextAt(97, 0, u"abcdef", kNormalText);
    WriteTextAt(97, 29, u"xyz", kNormalText);
    WriteTextAt(0, 30, u"last row", kNormalText);
    WriteTextAt(0, 31, u"below", kNormalText);
    DrawTextBox({200, 200, 5, 5}, kBrightText, {.frame = true, .shadow = true});
    EXPECT_THAT(Flush(), ElementsAre(u"abc", u"xyz"));
}

TEST_F(TextConsole, HalfAWideCharacterIsNeverLeftOnScreen) {
    struct Case {
        std::u16string_view before;
        void (*draw)(size_t row);
        std::u16string_view shown;
    };
    const Case cases[] = {
        {u"日本語",
         [](size_t row) {
             WriteTextAt(0, row, u"a", kNormalText);
             FillTextRect({3, row, 1, 1}, kNormalText);
         },
         u"a   語"},
        {u"日本x日本",
         [](size_t row) {
             WriteTextAt(1, row, u"語", kNormalText);
             WriteTextAt(6, row, u"y", kNormalText);
         },
         u" 語 x y本"},
        // What counts is the cell as it will be shown, not as it was.
        {u"日本",
         [](size_t row) {
             WriteTextAt(2, row, u"ab", kNormalText);
             FillTextRect({3, row, 1, 1}, kNormalText);
         },
         u"日a"},
    };
    for (size_t row = 0; row < std::size(cases); ++row) {
        WriteTextAt(0, row, cases[row].before, kNormalText);
        Flush();
        cases[row].draw(row);
        Flush();
        EXPECT_EQ(ScreenRow(row), cases[row].shown) << row;
    }
}

TEST_F(TextConsole, EscapesColourTheTextAndTakeNoRoom) {
    WriteAlignedText(0, 10, 0, TextAlignment::Right, u"a\x1B[1;34;47mb\x1B[mc\x1B[;;41m", kNormalText);
    Flush();
    EXPECT_EQ(ScreenRow(0), u"       abc");
    EXPECT_EQ(ScreenCell(8, 0).attribute, 0x79);
    EXPECT_EQ(ScreenCell(9, 0).attribute, kNormalText);
    EXPECT_EQ(StripColorEscapes(u"a\x1B[1;31mb\\x1b[0mc\x1B["), u"abc\x1B[");
    // Ten characters from the ESC to the 'm' at most; a longer one is text.
    EXPECT_EQ(StripColorEscapes(u"\x1B[1;34;47ma\x1B[1;034;47m"), u"a\x1B[1;034;47m");
}

TEST_F(TextConsole, WrapsAtBlanksAndCarriesTheColour) {
    EXPECT_THAT(WrapText(u"eighteen  columns. and eleven!", 20), ElementsAre(u"eighteen  columns.", u"and eleven!"));
    EXPECT_THAT(WrapText(u"a\r\n\rbcdef\n", 3), ElementsAre(u"a", u"", u"bcd", u"ef"));
    EXPECT_THAT(WrapText(u"日本語", 5), ElementsAre(u"日本", u"語"));
    EXPECT_THAT(WrapText(u"ab", 0), ElementsAre(u"a", u"b"));
    EXPECT_THAT(WrapText(u"\x1B[1mab cd", 3), ElementsAre(u"\x1B[1mab", u"\x1B[1mcd"));
}

TEST_F(TextConsole, ASavedScreenComesBack) {
    WriteTextAt(4, 4, u"underneath", kNormalText);
    std::unique_ptr<ShadowScreen> saved = SaveTextScreen();
    DrawTextBox({2, 3, 8, 3}, 0x1F, {.frame = true});
    Flush();
    EXPECT_EQ(ScreenRow(4), u"  │      │eath");
    RestoreTextScreen(std::move(saved));
    EXPECT_EQ(ScreenRow(4), u"    underneath");
    EXPECT_EQ(ScreenRow(3), u"");
}

TEST_F(TextConsole, TheMessageWindowWrapsAndScrollsBelowItsTopRow) {
    PrintPostMessageText(u"first", PostTextFlow::Window);
    EXPECT_THAT(sent, IsEmpty());
    SetPostMessageWindow(21);
    EXPECT_EQ(ScreenRow(21), u"first");
    PrintPostMessageText(u"second\r\nthird\n", PostTextFlow::Window);
    PrintPostMessageText(std::u16string(81, u'x'), PostTextFlow::Window);
    EXPECT_THAT((std::array{ScreenRow(20), ScreenRow(21), ScreenRow(22), ScreenRow(23), ScreenRow(24)}),
                ElementsAre(u"", u"second", u"third", std::u16string(80, u'x'), u"x"));
}

// Such a console has no row below the window's usual last one, and its own last row is never written.
TEST_F(TextConsole, TheNewestMessageStaysInSightOnAConsoleOf25Rows) {
    ResetPostMessageWindow();
    for (int i = 1; i <= 25; ++i) PrintPostMessageText(Format(u"early %d", i), PostTextFlow::Window);
    SetConsoleSize({80, 25});
    SelectTextMode();
    SetPostMessageWindow(0);
    EXPECT_THAT((std::array{ScreenRow(0), ScreenRow(23), ScreenRow(24)}), ElementsAre(u"early 2", u"early 25", u""));

    PrintPostMessageText(u"late", PostTextFlow::Window);
    PrintPostMessageText(u"later", PostTextFlow::Window);
    EXPECT_THAT((std::array{ScreenRow(0), ScreenRow(21), ScreenRow(22), ScreenRow(23), ScreenRow(24)}),
                ElementsAre(u"early 4", u"early 25", u"late", u"later", u""))
        << ScreenDump();
}

TEST(Keys, EitherKeyOfAModifierPairWillDo) {
    const std::pair<KeyCodeRecord, UiActionCode> cases[] = {
        {{0, CHAR_TAB, EFI_SHIFT_STATE_VALID}, UiActionCode::Next},
        {{0, CHAR_TAB, EFI_LEFT_SHIFT_PRESSED}, UiActionCode::Previous},
        {{0, CHAR_TAB, EFI_RIGHT_SHIFT_PRESSED | EFI_SHIFT_STATE_VALID}, UiActionCode::Previous},
        {{0, CHAR_TAB, EFI_LEFT_SHIFT_PRESSED | EFI_LEFT_ALT_PRESSED}, UiActionCode::None},
        {{0, u'k'}, UiActionCode::ScrollHelpUp},
        {{0, u'Q'}, UiActionCode::Letter},
        {{0, u'7'}, UiActionCode::Digit},
        {{SCAN_F1}, UiActionCode::None},
    };
    for (const auto& [key, action] : cases) EXPECT_EQ(KeyToAction(key), action);
}

}  // namespace
}  // namespace foyer::test
