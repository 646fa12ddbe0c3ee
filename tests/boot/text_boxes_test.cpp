#include "boot/post/text_boxes.h"

#include <algorithm>

#include "base/event.h"
#include "boot/options/boot_popup.h"
#include "boot/post/failure_boxes.h"
#include "engine/console/shadow_screen.h"
#include "engine/hii/strings.h"
#include "engine/keys.h"
#include "engine/languages.h"
#include "engine/post_state.h"
#include "engine/textui/message_box.h"
#include "engine/textui/popup_edit.h"
#include "engine/textui/popup_list.h"
#include "generated/strings.h"
#include "tests/support/driver.h"

namespace foyer::test {
namespace {

constexpr Key kEnter = CHAR_CARRIAGE_RETURN;
constexpr Key kEsc = Scan(SCAN_ESC), kUp = Scan(SCAN_UP), kDown = Scan(SCAN_DOWN), kRight = Scan(SCAN_RIGHT);

class TextBoxes : public DriverTest {
protected:
    TextBoxes() {
        StartDriver();
        SetConsoleSize(kLargestGrid);
        SelectTextMode();
        ClearTextScreen();
    }

    static bool IsHighlighted(std::u16string_view text) {
        const auto place = FindOnScreen(text);
        return place && ScreenCell(place->column, place->row).attribute == kBrightText;
    }

    static size_t CountOnScreen(char16_t character) {
        size_t count = 0;
        for (size_t row = 0; row < kLargestGrid.rows; ++row) count += std::ranges::count(ScreenRow(row), character);
        return count;
    }
};

TEST_F(TextBoxes, AMessageBoxAnswersWithItsButtonAtAnyTpl) {
    const struct {
        BoxType type;
        std::vector<Key> keys;
        uint8_t answer;
    } cases[] = {
        {BoxType::YesNo, {kEnter}, 0},           {BoxType::YesNo, {kRight, kRight, kEnter}, 1},
        {BoxType::Ok, {kRight, kEnter}, 0},      {BoxType::Ok, {kEsc}, 1},
        {BoxType::NoButtons, {kEnter, kEsc}, 1}, {BoxType::Progress, {kRight, kEnter}, 1},
    };
    for (const EFI_TPL level : {TPL_APPLICATION, TPL_CALLBACK}) {
        for (const auto& [type, keys, expected] : cases) {
            uint8_t answer = UINT8_MAX;
            Guest guest([&answer, level, type = type] {
                const TplGuard guard(level);
                TextMessageBox(u"Title", u"Sure?", type, &answer);
            });
            guest.RunFor(1s);  // long enough for the hot-key poll to have its turn
            EXPECT_TRUE(ScreenShows(u" Title ") && ScreenShows(u"Sure?")) << ScreenDump();
            for (const Key key : keys) guest.Press(key);
            EXPECT_EQ(guest.Finish(), GuestState::Returned);
            EXPECT_EQ(answer, expected);
        }
    }
}

// The box's 45 columns and the title's 8 leave an odd number of columns to share out on the box, an even one on the
// screen.
TEST_F(TextBoxes, AMessageBoxsTitleIsCentredOnTheScreen) {
    UiMessageBox box({u"Titles", std::u16string(41, u'm'), BoxType::Ok});
    box.Draw();
    EXPECT_EQ(box.Area().width, 45u);
    EXPECT_EQ(FindOnScreen(u" Titles "), (TextPosition{46, box.Area().top})) << ScreenDump();
}

TEST_F(TextBoxes, AMissingTitleIsABlankInTheFrame) {
    constexpr uint16_t kMissing = 0x7FFF;
    for (const auto& [token, caption] : {std::pair(kMissing, u"─   ─"), {0, u"───"}}) {
        Guest guest([token = token] { RunTextMessageBox(token, str::kMonday, BoxType::Ok); });
        const auto text = FindOnScreen(u"Monday");
        ASSERT_TRUE(text) << ScreenDump();
        EXPECT_NE(ScreenRow(text->row - 2).find(caption), std::u16string::npos) << ScreenDump();
    }
}

TEST_F(TextBoxes, AHugeMessageKeepsItsButtonsOnTheScreen) {
    std::u16string message;
    for (int i = 0; i < 2000; ++i) message += u"word ";
    Guest guest([&] { TextMessageBox(u"Title", message.c_str(), BoxType::OkCancel, nullptr); });
    EXPECT_TRUE(ScreenShows(u" Title ") && IsHighlighted(u"Ok") && ScreenShows(u"Cancel")) << ScreenDump();
}

TEST_F(TextBoxes, AHotKeyEndsTheExtendedBoxWithoutAnAnswer) {
    const uint16_t labels[] = {str::kYes, str::kNo, str::kCancel, str::kOk, str::kOk};
    const PostKey hotKey = ScanKey(SCAN_UP);
    uint8_t answer = 77;
    PostKey key{};
    const auto show = [&](uint16_t count) {
        return TextMessageBoxEx(u"T", u"M", nullptr, 0, BoxType::Custom, labels, count, &hotKey, 1, &answer, &key);
    };
    EXPECT_EQ(show(5), EFI_UNSUPPORTED);

    Guest([&] { show(3); }).Press({kRight, kUp});
    EXPECT_EQ(key.scanCode, SCAN_UP);
    EXPECT_EQ(answer, 77);
    Guest([&] { show(3); }).Press({kRight, kRight, kRight, kEnter});
    EXPECT_EQ(answer, 2);
}

TEST_F(TextBoxes, TheProgressBarFillsAndReportsAKey) {
    void* box = nullptr;
    PostKey key{};
    const std::u16string message(36, u'm');  // makes the box 40 columns wide
    TextProgressBox(ProgressOperation::Open, nullptr, message.c_str(), nullptr, 0, &box, nullptr);
    EXPECT_TRUE(ScreenShows(u"NRX Progress Box"));

    TextProgressBox(ProgressOperation::Update, nullptr, u"Half", nullptr, 50, &box, &key);
    EXPECT_TRUE(ScreenShows(u"50%") && ScreenShows(u"Half") && !ScreenShows(u"mmm")) << ScreenDump();
    EXPECT_EQ(CountOnScreen(u'█'), 16u);

    QueueKey(u'x');
    TextProgressBox(ProgressOperation::Update, nullptr, nullptr, nullptr, 120, &box, &key);
    EXPECT_TRUE(ScreenShows(u"100%"));
    EXPECT_EQ(CountOnScreen(u'█'), 38u);
    EXPECT_EQ(key.character, u'x');

    TextProgressBox(ProgressOperation::Close, nullptr, nullptr, nullptr, 0, &box, nullptr);
    EXPECT_EQ(TextProgressBox(ProgressOperation::Update, nullptr, nullptr, nullptr, 1, &box, &key), EFI_UNSUPPORTED);
}

TEST_F(TextBoxes, TheEntryDialogFiltersMasksAndCopiesOnlyWhenCompleted) {
    char16_t pin[4] = u"7", secret[9] = {};
    PostPopupItem items[] = {{str::kYes, 3, CharacterClass::Digits, false, pin},
                             {str::kNo, 8, CharacterClass::Any, true, secret}};
    EFI_STATUS status = EFI_NOT_STARTED;
    for (const Key last : {kEsc, kEnter}) {
        EXPECT_EQ(std::u16string(pin), u"7");
        Guest guest([&] { status = TextEntryDialog(OwnHiiHandle(), str::kWarning, items, 2, nullptr); });
        // Letters, signs and blanks stand for actions, which a digits field refuses; '.' stands for none. A masked
        // field takes printable ASCII only.
        guest.Type(u"a+- .1\rhuné!");
        EXPECT_TRUE(ScreenShows(u"Yes  [7.1]") && ScreenShows(u"No  [****    ]")) << ScreenDump();
        guest.Press(last);
        EXPECT_EQ(status, last.key.ScanCode == SCAN_ESC ? EFI_ABORTED : EFI_SUCCESS);
        EXPECT_FALSE(ScreenShows(u"7.1"));
    }
    EXPECT_EQ(std::u16string(pin), u"7.1");
    EXPECT_EQ(std::u16string(secret), u"hun!");
}

// Cancelled, it holds the text that it was given again.
TEST_F(TextBoxes, APopupEditIsCancelledByAClickBeyondItsShadow) {
    UiPopupEdit edit(u"Name", 8);
    edit.SetText(u"ab");
    edit.Draw();
    edit.HandleAction(KeyCodeRecord{.character = u'c'});
    const TextRect box = edit.Area();
    for (const auto& [column, cancelled] : {std::pair{box.left + box.width, false}, {box.left + box.width + 1, true}}) {
        edit.HandleAction(MouseAction{static_cast<uint32_t>(box.top), static_cast<uint32_t>(column), kMouseClick});
        EXPECT_EQ(edit.GetState() == UiPopupEdit::State::Cancelled, cancelled) << column;
        EXPECT_EQ(AsText(edit.Text()), cancelled ? u"ab" : u"abc");
    }
}

// 30 options on 24 rows show 12 at a time. A jump below the window near the list's end makes it end there.
TEST_F(TextBoxes, AnOptionListsWindowFollowsItsSelection) {
    SetConsoleSize(kFallbackGrid);
    SelectTextMode();
    std::vector<PopupListItem> options;
    for (char16_t i = 0; i < 30; ++i) options.push_back({u"option " + std::u16string(1, u'A' + i)});
    UiPopupList list(UiPopupList::Mode::Options, u"Pick");
    list.SetItems(options);
    const auto pageDown = [&list] { list.HandleAction(KeyCodeRecord{.scanCode = SCAN_PAGE_DOWN}); };
    const auto shownFirst = [&list] { return ScreenRow(list.Area().top + 1).substr(list.Area().left + 2, 8); };

    const auto draw = [&list] {
        list.Draw();
        FlushShadowScreen();
    };
    draw();
    EXPECT_EQ(list.Area().height, 14u);
    const size_t bar = list.Area().left + list.Area().width - 2;
    for (size_t track = 0; track < 10; ++track)
        EXPECT_EQ(ScreenCell(bar, list.Area().top + 2 + track).character, track < 4 ? u'█' : u'░') << track;

    for (const auto& [selected, first] : {std::pair(11u, u"option A"), {22u, u"option L"}, {29u, u"option S"}}) {
        pageDown();
        draw();
        EXPECT_EQ(list.Selected(), selected);
        EXPECT_EQ(shownFirst(), first) << ScreenDump();
        EXPECT_EQ(ScreenCell(list.Area().left + 2, list.RowOf(selected)).attribute, kBrightText);
    }
}

// A field too long for the screen's width takes the rows below it, and its box a row more above it.
TEST_F(TextBoxes, APopupEditsFieldGrowsDownwards) {
    SetConsoleSize(kFallbackGrid);
    SelectTextMode();
    for (const auto& [maxLength, width, height, fieldRow] :
         {std::tuple<size_t, size_t, size_t, size_t>{8, 12, 3, 1}, {100, 70, 5, 2}}) {
        UiPopupEdit edit(u"Name", maxLength);
        edit.SetText(u"abc");
        edit.Draw();
        EXPECT_EQ(edit.Area().width, width);
        EXPECT_EQ(edit.Area().height, height);
        EXPECT_EQ(FindOnScreen(u"abc"), (TextPosition{edit.Area().left + 1, edit.Area().top + fieldRow}))
            << ScreenDump();
    }
}

TEST_F(TextBoxes, TheMenuAnswersWithTheCallersIndex) {
    const struct {
        uint16_t preferred;
        std::vector<Key> keys;
        EFI_STATUS status;
        uint16_t chosen;
    } cases[] = {
        {1, {kEnter}, EFI_SUCCESS, 1},
        {1, {kDown, kEnter}, EFI_SUCCESS, 4},  // past the separator and the greyed entry, to an equal token
        {4, {kEnter}, EFI_SUCCESS, 4},
        {3, {kEnter}, EFI_SUCCESS, 1},
        {999, {kUp, kEnter}, EFI_SUCCESS, 4},
        {1, {u'h'}, EFI_SUCCESS, 0},
        {1, {kEsc, Scan(SCAN_F10)}, EFI_ABORTED, 1},
    };
    for (const auto& test : cases) {
        PostMenuItem items[] = {
            {.token = PostMenuItem::kHiddenToken, .hotKey = CharacterKey(u'h')},
            {.token = str::kMonday},
            {.token = PostMenuItem::kSeparatorToken},
            {.token = str::kTuesday, .state = MenuItemState::Greyed},
            {.token = str::kMonday},
            {.token = str::kFriday, .hotKey = ScanKey(SCAN_F10), .state = MenuItemState::ExitKey},
        };
        uint16_t chosen = test.preferred;
        EFI_STATUS status = EFI_NOT_STARTED;
        Guest guest([&] { status = TextPostMenu(nullptr, str::kWarning, str::kBootPopupHelp, items, 6, &chosen); });
        for (const Key key : test.keys) {
            EXPECT_TRUE(ScreenShows(u"Tuesday") && ScreenShows(u"ESC to boot") && !ScreenShows(u"Friday"))
                << ScreenDump();
            guest.Press(key);
        }
        EXPECT_EQ(status, test.status);
        EXPECT_EQ(chosen, test.chosen);
        EXPECT_FALSE(ScreenShows(u"Monday"));
    }
    // Entries counted as none are no menu.
    PostMenuItem item = {.token = str::kMonday};
    uint16_t chosen = 0;
    EXPECT_EQ(TextPostMenu(nullptr, 0, 0, &item, 0, &chosen), EFI_INVALID_PARAMETER);
}

TEST_F(TextBoxes, AMenuFollowsItsCallbacksChangesAndScrolls) {
    std::vector<PostMenuItem> items(40, {.token = str::kMonday});
    items[1].token = str::kTuesday;
    items.back().token = str::kSunday;
    items[0].userData = &items[0];
    items[0].callback = [](void* entry, void*, uint16_t*)
                            EFIAPI { static_cast<PostMenuItem*>(entry)->state = MenuItemState::Greyed; };
    uint16_t chosen = 0;
    Guest guest([&] { TextPostMenu(nullptr, 0, 0, items.data(), 40, &chosen); });
    guest.Press(kEnter);
    EXPECT_TRUE(IsHighlighted(u"Tuesday") && ScreenShows(u"▼") && !ScreenShows(u"Sunday")) << ScreenDump();
    guest.Press(kUp);
    EXPECT_TRUE(IsHighlighted(u"Sunday") && !ScreenShows(u"Tuesday")) << ScreenDump();
    guest.Press(kEnter);
    EXPECT_EQ(chosen, 39);
}

// A hot key's callback leaves the title as it was, where Enter takes it again. A callback that takes its entry out of
// the list, callback and all, ends the menu.
TEST_F(TextBoxes, AMenusTitleIsTakenAgainOnEnterAndAnEntryThatLeavesEndsIt) {
    static std::vector<PostMenuItem> items;
    items.assign(2, {.token = str::kMonday});
    items[1].token = str::kTuesday;
    items[1].hotKey = CharacterKey(u'x');
    static int calls = 0;
    calls = 0;
    items[1].callback = [](void*, void*, uint16_t*) EFIAPI {
        if (++calls == 1) SetHiiString(kOwnStrings, str::kSunday, EngineLanguageList()[0].code, u"Renamed");
        if (calls == 3) items[1] = {.token = str::kTuesday, .state = MenuItemState::Hidden};
    };
    uint16_t chosen = 0;
    EFI_STATUS status = EFI_NOT_STARTED;
    Guest guest([&] { status = TextPostMenu(nullptr, str::kSunday, 0, items.data(), 2, &chosen); });
    guest.Press(u'x');
    EXPECT_TRUE(ScreenShows(u"Sunday") && !ScreenShows(u"Renamed")) << ScreenDump();
    guest.Press(kEnter);
    EXPECT_TRUE(ScreenShows(u"Renamed")) << ScreenDump();
    EXPECT_EQ(guest.State(), GuestState::Waiting);
    guest.Press(kEnter);
    EXPECT_EQ(guest.Finish(), GuestState::Returned);
    EXPECT_EQ(status, EFI_SUCCESS);
}

TEST_F(TextBoxes, TheBbsMenuScrollsItsEightRows) {
    for (size_t i = 0; i < 10; ++i)
        BootPopup().items.push_back({std::u16string(20 + i, static_cast<char16_t>(u'a' + i)), i});
    Guest guest(BbsPopupMenu);
    EXPECT_EQ(FindOnScreen(u"▼"), (TextPosition{50, 17}));
    for (int i = 0; i < 12; ++i) guest.Press(kDown);
    EXPECT_EQ(FindOnScreen(u"▲"), (TextPosition{50, 10}));
    EXPECT_TRUE(ScreenShows(std::u16string(28, u'i')) && IsHighlighted(std::u16string(25, u'j') + u"..."))
        << ScreenDump();
    guest.Press(kEnter);
    EXPECT_EQ(BootPopup().chosenEntry, 9u);
}

TEST_F(TextBoxes, TheBbsMenuTakesNoKeyTypedBeforeItShows) {
    for (size_t i = 0; i < 2; ++i) BootPopup().items.push_back({std::u16string(1, static_cast<char16_t>(u'a' + i)), i});
    QueueKey(kDown);
    Guest guest(BbsPopupMenu);
    guest.Press(kEnter);
    EXPECT_EQ(guest.Finish(), GuestState::Returned);
    EXPECT_EQ(BootPopup().chosenEntry, 0u);
}

TEST_F(TextBoxes, ARefusedImageShowsTheViolationBoxUntilOk) {
    for (const EFI_STATUS status : {EFI_SECURITY_VIOLATION, EFI_ACCESS_DENIED}) {
        Post().state = PostState::OptionsKnown;
        Guest guest([status] { ShowLoadFailure(status); });
        EXPECT_TRUE(ScreenShows(u"Secure Boot Violation")) << ScreenDump();
        EXPECT_EQ(Post().state, PostState::GraphicalSetup);
        guest.Press(kEnter);
        EXPECT_EQ(guest.Finish(), GuestState::Returned);
        EXPECT_EQ(Post().state, PostState::OptionsKnown);
    }
}

}  // namespace
}  // namespace foyer::test
