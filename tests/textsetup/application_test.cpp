#include "textsetup/application.h"

#include <gmock/gmock.h>

#include "board/forms/board_settings.h"
#include "boot/security/password_hash.h"
#include "engine/forms/tables.h"
#include "engine/languages.h"
#include "engine/lifecycle.h"
#include "engine/ports.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "foyer/engine_settings.h"
#include "foyer/main_form_set.h"
#include "foyer/setup_variable.h"
#include "setupui/setup_entry.h"
#include "tests/support/driver.h"
#include "tests/support/form_driver.h"
#include "textsetup/controls/selector.h"
#include "textsetup/controls/statements.h"
#include "textsetup/controls/string_edit.h"
#include "textsetup/setup_entry_handlers.h"

namespace foyer::test {
namespace {

constexpr Key kEnter = CHAR_CARRIAGE_RETURN;
constexpr Key kEsc = Scan(SCAN_ESC), kUp = Scan(SCAN_UP), kDown = Scan(SCAN_DOWN), kRight = Scan(SCAN_RIGHT);
constexpr EFI_GUID kOtherForms = "0B7D5C11-52E4-4A0F-9C38-6E1F2A9D7B40"_guid;

class TextSetup : public DriverTest {
protected:
    TextSetup() {
        StartDriver();
        SetConsoleSize(kLargestGrid);
    }

    void Open(uint16_t formId = 0, const EFI_GUID& formSet = kMainFormSetGuid) {
        LoadLanguageList();
        OpenForms();
        AdjustTopLevelPages();
        SetTitleAndVersionStrings();
        application_ = &UiApplication::Create();
        if (formId != 0) application_->GoToPageCallback(FindPageByFormId(formSet, formId)->number, 0);
        guest_.emplace([this] { application_->Run(); });
    }

    void Press(std::initializer_list<Key> keys) { guest_->Press(keys); }
    void Type(std::u16string_view text) { guest_->Type(text); }

    static bool HasFocus(std::u16string_view prompt) {
        const auto place = FindOnScreen(prompt);
        return place && ScreenCell(place->column, place->row).attribute == 0x7F;
    }

    void Focus(std::u16string_view prompt) {
        for (int tries = 0; tries < 60 && !HasFocus(prompt); ++tries) Press({kDown});
        ASSERT_TRUE(HasFocus(prompt)) << ScreenDump();
    }

    // What stands in the value column of the prompt's row, or of a row below it.
    static std::u16string ValueOf(std::u16string_view prompt, size_t below = 0) {
        const auto place = FindOnScreen(prompt);
        if (!place) return u"(no such row)";
        std::u16string value = ScreenRow(place->row + below).substr(40, 23);
        return value.erase(value.find_last_not_of(u' ') + 1);
    }

    // Whether the application took it comes in taken_ once it has dealt with it.
    void Click(size_t row, size_t column, uint32_t event) {
        const MouseAction click = {static_cast<uint32_t>(row), static_cast<uint32_t>(column), event};
        taken_.reset();
        guest_.reset();
        guest_.emplace([this, click] { taken_ = application_->HandleAction(click); });
    }

    // By a click on the navigation frame's "Save & Exit".
    void Save() {
        const TextPosition line = *FindOnScreen(u"F4: Save & Exit");
        const MouseAction click = {static_cast<uint32_t>(line.row), static_cast<uint32_t>(line.column), kMouseClick};
        guest_.reset();
        guest_.emplace([this, click] { application_->HandleAction(click); });
        EXPECT_TRUE(ScreenShows(u"Save configuration and exit?"));
        Press({kEnter});
    }

    static board::BoardSettings Stored() {
        return *LoadAt<board::BoardSettings>(VariableBytes(kSetupVariableName, kSetupVariableGuid),
                                             offsetof(SetupVariable, board41));
    }

    UiApplication* application_ = nullptr;
    std::optional<Guest> guest_;
    std::optional<bool> taken_;
};

#define EXPECT_SHOWN(text) EXPECT_TRUE(ScreenShows(text)) << ScreenDump()

TEST_F(TextSetup, TabsAndSubMenusAreWalkedAndAnEditIsSaved) {
    Open();
    Press({kRight});
    EXPECT_SHOWN(u"BIOS Information");
    EXPECT_EQ(ValueOf(u"System Language"), u"[English]");
    Press({kRight, kRight});
    Focus(u"CPU Configuration");
    Press({kEnter});
    EXPECT_FALSE(ScreenShows(u" Monitor "));
    EXPECT_SHOWN(u"Lets a hypervisor use");

    Focus(u"Active Cores");
    Press({kEnter, kDown, kDown, kEnter});
    EXPECT_EQ(ValueOf(u"Active Cores"), u"[4]");
    Press({u'+', u'+', u'-'});
    EXPECT_EQ(ValueOf(u"Active Cores"), u"[6]");
    Press({kEnter, kUp, kEsc, kEsc});
    EXPECT_TRUE(HasFocus(u"CPU Configuration")) << ScreenDump();

    EXPECT_EQ(Stored().activeCores, 0);
    Save();
    EXPECT_EQ(Stored().activeCores, 6);
}

TEST_F(TextSetup, AnOrderedListADateAndATimeAreEditedAndSaved) {
    Open(form::kTextModeOnly);
    Press({kEnter, u'-', u'-', u'-', kEnter});
    EXPECT_EQ(ValueOf(u"Display Order"), u"[Integrated Graphics]");
    EXPECT_EQ(ValueOf(u"Display Order", 2), u"[PCI Express Slot]");

    Focus(u"Last Service Date");
    Type(u"02\t28\t2026\t\t+");  // there is no 29 February in that year
    EXPECT_EQ(ValueOf(u"Last Service Date"), u"[Sunday 02/01/2026]");

    Focus(u"Last Service Time");
    Type(u"123\r-\t77");
    Press({kEsc});
    EXPECT_EQ(ValueOf(u"Last Service Time"), u"[23:59:00]");

    const board::BoardSettings before = Stored();
    Save();
    const board::BoardSettings after = Stored();
    EXPECT_EQ(after.displayOrder[2], before.displayOrder[0]);
    EXPECT_EQ(LoadAt<EFI_HII_DATE>(AsBytes(after), offsetof(board::BoardSettings, serviceDate))->Month, 2);
    EXPECT_EQ(LoadAt<EFI_HII_TIME>(AsBytes(after), offsetof(board::BoardSettings, serviceTime))->Minute, 59);
}

// The real-time clock goes on while an hour is typed, but the other fields show what they held when it began.
TEST_F(TextSetup, TheTimeStandsStillWhileAFieldIsTyped) {
    Open();
    Press({kRight});
    Focus(u"System Time");
    const std::u16string before = ValueOf(u"System Time");
    Type(u"1");
    AdvanceClock(std::chrono::seconds(7));
    Type(u"3");
    EXPECT_EQ(ValueOf(u"System Time"), u"[13" + before.substr(3)) << ScreenDump();
    Press({kEnter});
    EXPECT_NE(ValueOf(u"System Time").substr(3), before.substr(3)) << "once it is written, the time runs again";
}

// Escape is the text mode's own. On a tab's page, with no way back, it asks whether to leave setup; No stays.
TEST_F(TextSetup, EscapeOnATabsPageAsksToLeave) {
    Open();
    Press({kRight, kRight, kRight});
    EXPECT_SHOWN(u"CPU Configuration");
    Press({kEsc});
    EXPECT_SHOWN(u"Quit without saving?");
    Press({kEsc});
    EXPECT_FALSE(ScreenShows(u"Quit without saving?")) << ScreenDump();
    EXPECT_SHOWN(u"CPU Configuration");
    Press({kEsc, kEnter});
    EXPECT_EQ(guest_->State(), GuestState::Returned);
}

// Its pages point into the tables, so it goes with them; one that is running ends at its next action.
TEST_F(TextSetup, GoesWhenTheEngineLetsGoOfTheTables) {
    Open(form::kMain);
    EXPECT_SHOWN(u"F4: Save & Exit");
    ReleaseEngineResources();
    EXPECT_FALSE(TextSetupPage());
    Press({kDown});
    EXPECT_EQ(guest_->State(), GuestState::Returned);

    OpenForms();
    UiApplication::Create();
    EXPECT_TRUE(TextSetupPage());
    ReleaseEngineResources();
    EXPECT_FALSE(TextSetupPage());
}

// The areas reach one cell past their frames, onto the border. Each click is made on a fresh screen.
TEST_F(TextSetup, ClicksAreTakenWithinTheAreasOfTheScreensSize) {
    struct Case {
        TextGrid screen;
        size_t row, column;
        uint32_t event;
        bool taken;
        const char16_t* shown;
    };
    const Case kCases[] = {
        {kLargestGrid, 29, 65, kMouseCancel, true, u"Quit without saving?"},
        {kLargestGrid, 20, 99, kMouseClick, true, u"General Help"},  // the fifth line of the navigation frame
        {kLargestGrid, 14, 99, kMouseClick, true, nullptr},          // the help frame takes it, and does nothing
        {kLargestGrid, 15, 80, kMouseClick, false, nullptr},
        {kLargestGrid, 29, 66, kMouseCancel, false, nullptr},
        {kFallbackGrid, 21, 52, kMouseCancel, true, u"Quit without saving?"},
        {kFallbackGrid, 17, 78, kMouseClick, true, u"General Help"},
        {kFallbackGrid, 11, 78, kMouseClick, true, nullptr},
        {kFallbackGrid, 22, 52, kMouseCancel, false, nullptr},
    };
    for (const Case& click : kCases) {
        SetConsoleSize(click.screen);
        Open(form::kMain);
        const std::string before = ScreenDump();
        Click(click.row, click.column, click.event);
        if (click.shown) {
            EXPECT_SHOWN(click.shown);
            Press({kEsc});
        } else {
            EXPECT_EQ(ScreenDump(), before);
        }
        EXPECT_EQ(taken_, click.taken) << click.row << "," << click.column;
    }
}

// A mouse action means nothing to a time but a select on its row: a cancel commits the typed hour, and goes on to
// the main area's hot click.
TEST_F(TextSetup, OnceTheGraphicalSetupHasRunAMouseCancelOnATimeCommitsIt) {
    InstallTextDateTimeHandlers();
    Open(form::kTextModeOnly);
    Focus(u"Last Service Time");
    Type(u"12");
    const TextPosition time = *FindOnScreen(u"Last Service Time");
    Click(time.row, time.column + 40, kMouseCancel);
    EXPECT_SHOWN(u"Quit without saving?");
    Press({kEsc});
    EXPECT_EQ(taken_, true);
    guest_.emplace([this] { application_->Run(); });
    EXPECT_EQ(ValueOf(u"Last Service Time"), u"[12:00:00]");
}

// Its default is 29 July 2019.
TEST_F(TextSetup, OnceTheGraphicalSetupHasRunADateIsNotDrawnAndTakesOnlyPlusAndMinus) {
    InstallTextDateTimeHandlers();
    Open(form::kTextModeOnly);
    EXPECT_SHOWN(u"Display Order");
    EXPECT_FALSE(ScreenShows(u"Last Service Date")) << ScreenDump();
    Press({kDown});
    Type(u"03\t+");  // the month's digits are dropped; the day steps
    Save();
    const auto date = *LoadAt<EFI_HII_DATE>(AsBytes(Stored()), offsetof(board::BoardSettings, serviceDate));
    EXPECT_EQ(date.Month, 7);
    EXPECT_EQ(date.Day, 30);
    EXPECT_EQ(date.Year, 2019);
}

TEST_F(TextSetup, ALongPageScrolls) {
    SetConsoleSize(kFallbackGrid);
    Open(form::kTuning);
    EXPECT_SHOWN(u"▼");
    const std::string top = ScreenDump();
    Press({Scan(SCAN_END)});
    EXPECT_NE(ScreenDump(), top);
    // The last row of the page stays inside the frame.
    EXPECT_EQ(ScreenRow(kFallbackGrid.rows - 2).substr(0, 3), u"└──") << ScreenDump();
    Press({kDown});
    EXPECT_EQ(ScreenDump(), top);
}

TEST_F(TextSetup, AStringIsEditedInAPopup) {
    Open(form::kMain);
    Focus(u"Security");
    Press({kEnter});
    Focus(u"Asset Tag");
    Type(u"\r\b\b\bmine\r");
    EXPECT_EQ(ValueOf(u"Asset Tag"), u"Not mine");
    Type(u"\rlost");
    Press({kEsc});
    EXPECT_EQ(ValueOf(u"Asset Tag"), u"Not mine");
}

TEST_F(TextSetup, APasswordIsSetChangedAndClearedWithoutBeingShown) {
    const auto slot = [] {
        const Buffer settings = GetCachedVariableCopy(var::kEngineSettings);
        const auto first = settings.begin() + offsetof(EngineSettings, adminPassword);
        return std::vector<uint8_t>(first, first + sizeof(EngineSettings::adminPassword));
    };
    Open(form::kMain);
    Focus(u"Security");
    Press({kEnter});
    Focus(u"Administrator Password");
    // The power-on prompt could never take the 'é', so neither does the field.
    Type(u"\rkee\u00E9per\rKEEPER\r");
    EXPECT_FALSE(ScreenShows(u"KEEPER"));
    EXPECT_TRUE(VerifyPassword(u"keeper", slot()));

    // A wrong current password and a confirmation that differs change nothing.
    const std::vector<uint8_t> stored = slot();
    Type(u"\rwrong\r");
    EXPECT_SHOWN(u"Invalid Password");
    Type(u"\r\rkeeper\rnew\rold\r");
    EXPECT_SHOWN(u"Invalid Password");
    Type(u"\r");
    EXPECT_EQ(slot(), stored);

    Type(u"\rkeeper\r\r");
    EXPECT_SHOWN(u"Clear Old Password. Continue?");
    Press({kEnter});
    EXPECT_TRUE(std::ranges::all_of(slot(), [](uint8_t byte) { return byte == 0; }));
}

// Another driver's helper form is reached only from its go-to controls; its other forms are listed as before.
TEST_F(TextSetup, APartnersHelperFormIsLeftOutOfTheLists) {
    FormDriver partner(kPartnerHelperFormSetGuid);
    partner.Publish(
        ifr::FormSet(kPartnerHelperFormSetGuid, {ifr::Form(0, ifr::Text(2), 2), ifr::Form(1, ifr::Text(2), 2)}),
        {{2, u"Helper"}});
    Open();
    size_t seen = 0;
    for (const PageRecord& page : Tables().pages) {
        if (!page.handle || FormSetOf(page).guid != kPartnerHelperFormSetGuid) continue;
        ++seen;
        EXPECT_EQ(page.notListed, page.formId == 0) << page.formId;
    }
    EXPECT_EQ(seen, 2u);
}

class TextSetupOnOtherForms : public TextSetup {
protected:
    struct [[gnu::packed]] Values {
        uint8_t byte = 7;
        int8_t signedByte = -1;
        int64_t big = int64_t{1} << 40;
        uint32_t choice = 0x12345678;
        EFI_HII_DATE serviced = {2026, 2, 28};
        char16_t secret[6] = {};
        uint8_t sequence[2] = {2, 1};
        char16_t label[4] = {u'a', u'b', u'c', 0};
        uint8_t size = 1;
    };

    TextSetupOnOtherForms() {
        using namespace ifr;
        const auto number = [](Question question, int flags, auto minimum, auto maximum) {
            return Op(EFI_IFR_NUMERIC_OP, Header(question), static_cast<uint8_t>(flags), minimum, maximum,
                      decltype(minimum){5});
        };
        const Ops options = {Option(14, 0x10002, 0, EFI_IFR_TYPE_NUM_SIZE_32),
                             Option(15, 0x20001, 0, EFI_IFR_TYPE_NUM_SIZE_32)};
        const Ops questions = {
            Scoped(number({.id = 1, .offset = 0, .prompt = 10}, EFI_IFR_DISPLAY_UINT_DEC, uint8_t{0}, uint8_t{255}),
                   InconsistentIf(16, EqIdVal(1, 13))),
            number({.id = 2, .offset = 1, .prompt = 11}, 0, int8_t{-128}, int8_t{127}),
            number({.id = 3, .offset = 2, .prompt = 12}, EFI_IFR_NUMERIC_SIZE_8, int64_t{0}, INT64_MAX),
            OneOf({.id = 4, .offset = 10, .prompt = 13}, options, EFI_IFR_TYPE_NUM_SIZE_32),
            Date({.id = 5, .offset = 14, .flags = EFI_IFR_FLAG_CALLBACK, .prompt = 17}),
            Password({.id = 6, .offset = 18, .prompt = 18}, 5),
            OrderedList({.id = 7, .offset = 30, .prompt = 19}, 2,
                        {Option(20, 1, 0, EFI_IFR_TYPE_NUM_SIZE_8), Option(21, 2, 0, EFI_IFR_TYPE_NUM_SIZE_8)}),
            String({.id = 8, .offset = 32, .flags = EFI_IFR_FLAG_CALLBACK, .prompt = 22}, 3),
            OneOf({.id = 9, .offset = 40, .prompt = 23}, {Option(24, 1), Option(25, 2)}),
            Op(EFI_IFR_REF_OP, Header({.id = 10, .store = 0, .flags = EFI_IFR_FLAG_CALLBACK, .prompt = 26}),
               uint16_t{2}),
        };
        driver_.storage = ByteWriter().Write(Values{}).Take();
        driver_.Publish(FormSet(kOtherForms, {VarStore(1, kOtherForms, "Data", sizeof(Values)), Form(1, questions),
                                              Form(2, Text(27)), Form(3, {Op(EFI_IFR_MODAL_TAG_OP), Text(27)})}),
                        {{10, u"Byte"},
                         {11, u"Signed"},
                         {12, u"Big"},
                         {13, u"Choice"},
                         {14, u"Low"},
                         {15, u"High"},
                         {16, u"Unlucky"},
                         {17, u"Serviced"},
                         {18, u"Secret"},
                         {19, u"Sequence"},
                         {20, u"First"},
                         {21, u"A second entry whose name is far too long for the value column"},
                         {22, u"Label"},
                         {23, u"Size"},
                         {24, u"Nearly as wide as it"},
                         {25, u"Small"},
                         {26, u"Details"},
                         {27, u"Inside"}});
        Open(1, kOtherForms);
    }

    FormDriver driver_{kOtherForms};
};

TEST_F(TextSetupOnOtherForms, NumbersKeepTheirRangeSignAndWidth) {
    EXPECT_EQ(ValueOf(u"Signed"), u"-1");
    EXPECT_EQ(ValueOf(u"Big"), u"1099511627776");
    Type(u"999\r");
    EXPECT_SHOWN(u"Invalid Input Range");
    Press({kEnter});
    EXPECT_EQ(ValueOf(u"Byte"), u"7");
    Type(u"42");
    Press({kEsc});
    EXPECT_SHOWN(u"Quit without saving?") << "the Esc that commits goes on to the page";
    Press({kEsc});
    EXPECT_EQ(ValueOf(u"Byte"), u"42") << "Esc commits what was typed";
    Type(u"248\r++");
    EXPECT_EQ(ValueOf(u"Byte"), u"253");

    Focus(u"Signed");
    Type(u"0\b-128\r-");
    EXPECT_EQ(ValueOf(u"Choice"), u"[Low]");
    Save();
    const Values stored = *LoadAt<Values>(driver_.storage);
    EXPECT_EQ(int{stored.signedByte}, -128);
    EXPECT_EQ(uint32_t{stored.choice}, 0x10002u);  // all four bytes of a value that was no option
}

// However short the number, the field is as wide as the longest it takes, in the value's colours.
TEST_F(TextSetupOnOtherForms, ANumbersWholeFieldStandsInTheValuesColours) {
    const size_t row = FindOnScreen(u"Byte")->row;
    const size_t column = ScreenRow(row).find(u'7', FindOnScreen(u"Byte")->column + 4);
    const uint8_t value = ScreenCell(column, row).attribute;
    for (size_t field = 1; field < 4; ++field) EXPECT_EQ(ScreenCell(column + field, row).attribute, value) << field;
    EXPECT_NE(ScreenCell(column + 4, row).attribute, value);
}

// A key that only changes Shift is a key like any other: it ends the typing, which is committed.
TEST_F(TextSetupOnOtherForms, AModifierKeyCommitsATypedNumber) {
    Type(u"42");
    ASSERT_TRUE(application_->IsPageEditing());
    Press({Key(CHAR_NULL, EFI_SHIFT_STATE_VALID | EFI_LEFT_SHIFT_PRESSED)});
    EXPECT_FALSE(application_->IsPageEditing());
    EXPECT_EQ(ValueOf(u"Byte"), u"42");
}

// The stepped day stays in the edit, but is written and told at once. 28 February has no day after it in 2026.
TEST_F(TextSetupOnOtherForms, APlusOnADateTellsItsDriverAtOnce) {
    Focus(u"Serviced");
    driver_.calls.clear();
    Type(u"\t+");
    EXPECT_EQ(ValueOf(u"Serviced"), u"[Sunday 02/01/2026]");
    EXPECT_TRUE(application_->IsPageEditing());
    constexpr uint64_t kFirstOfFebruary = 0x010207EA;
    EXPECT_THAT(driver_.calls, testing::ElementsAre(FormDriver::Call{EFI_BROWSER_ACTION_CHANGING, 5, kFirstOfFebruary},
                                                    FormDriver::Call{EFI_BROWSER_ACTION_CHANGED, 5, kFirstOfFebruary}));
    Type(u"\t");
    EXPECT_FALSE(application_->IsPageEditing());
    EXPECT_EQ(driver_.calls.size(), 2u) << "a field that was only stepped is not written again";
}

// Once the graphical setup has run the date is not drawn: its prompt cannot be looked for.
TEST_F(TextSetupOnOtherForms, OnceTheGraphicalSetupHasRunTabMovesADatesFieldAndKeepsItsEdit) {
    InstallTextDateTimeHandlers();
    Press({kDown, kDown, kDown, kDown});
    driver_.calls.clear();
    Type(u"5\t+");  // the month's digit is never written; the day steps, and is written at once
    Type(u"\t");
    EXPECT_TRUE(application_->IsPageEditing()) << "the stepped day stays in the edit on the year";
    EXPECT_EQ(driver_.calls.size(), 2u);
    Press({kUp});
    EXPECT_FALSE(application_->IsPageEditing());
    Save();
    const EFI_HII_DATE serviced = LoadAt<Values>(driver_.storage)->serviced;
    EXPECT_EQ(std::tuple(serviced.Year, serviced.Month, serviced.Day), std::tuple(2026, 2, 1));
}

// The power-on prompt takes printable ASCII only, and so does every masked field, whoever owns the password.
TEST_F(TextSetupOnOtherForms, APasswordOfAnotherDriverTakesOnlyPrintableAscii) {
    Focus(u"Secret");
    Type(u"\rop\u00E9en\ropen\r");
    EXPECT_FALSE(ScreenShows(u"Invalid Password")) << ScreenDump();
    Save();
    EXPECT_EQ(std::u16string(LoadAt<Values>(driver_.storage)->secret), u"open");
}

// A stored value that does not start with a character is no password, whatever follows it.
TEST_F(TextSetupOnOtherForms, APasswordThatDoesNotStartWithACharacterIsNotAskedFor) {
    const auto data = std::ranges::find(Tables().variables, u"Data", &VariableRecord::name);
    ASSERT_NE(data, Tables().variables.end());
    const char16_t leftOver[] = {0, u'x'};
    ASSERT_EQ(WriteVariableCacheSilent(static_cast<VariableNumber>(data - Tables().variables.begin()),
                                       offsetof(Values, secret), AsBytes(leftOver)),
              EFI_SUCCESS);
    Focus(u"Secret");
    Type(u"\r");
    EXPECT_SHOWN(u"Create New Password");
}

TEST_F(TextSetupOnOtherForms, AnOrderedListCutsALongEntryInsideItsBrackets) {
    const auto place = FindOnScreen(u"Sequence");
    ASSERT_TRUE(place);
    const std::u16string entry = ScreenRow(place->row).substr(place->column);
    EXPECT_NE(entry.find(u"[A second entry"), std::u16string::npos) << ScreenDump();
    EXPECT_NE(entry.find(u"...]"), std::u16string::npos) << ScreenDump();
    EXPECT_EQ(ValueOf(u"Sequence", 1), u"[First]");
}

// An option is cut once it comes within two columns of the value column's end; the cut keeps its closing bracket.
TEST_F(TextSetupOnOtherForms, AnOptionNearlyAsWideAsItsColumnIsCutInsideItsBrackets) {
    EXPECT_EQ(ValueOf(u"Size"), u"[Nearly as wide a...]");
    Focus(u"Size");
    Press({u'+'});
    EXPECT_EQ(ValueOf(u"Size"), u"[Small]");
}

// Esc ends the moving as Enter does, and the order stands as it was left.
TEST_F(TextSetupOnOtherForms, EscInAnOrderedListsPopupKeepsTheNewOrder) {
    Focus(u"Sequence");
    Press({kEnter, kDown, u'+', kEsc});
    EXPECT_EQ(ValueOf(u"Sequence"), u"[First]") << ScreenDump();
    Save();
    EXPECT_EQ(LoadAt<Values>(driver_.storage)->sequence[0], 1);
}

// The driver of a go-to question is told once its page has been turned to; when it refuses, the page turns back.
TEST_F(TextSetupOnOtherForms, AGoToQuestionsDriverIsToldOnThePageItLeadsTo) {
    const uint16_t details = FindPageByFormId(kOtherForms, 2)->number;
    std::vector<uint16_t> pagesWhenTold;
    driver_.answer = [&](const FormDriver::Call& call, EFI_IFR_TYPE_VALUE&, EFI_BROWSER_ACTION_REQUEST&) {
        if (call.questionId != 10) return EFI_SUCCESS;
        pagesWhenTold.push_back(application_->CurrentPage());
        return pagesWhenTold.size() == 1 ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
    };
    Focus(u"Details");
    Press({kEnter});
    EXPECT_SHOWN(u"Inside");
    Press({kEsc});
    Focus(u"Details");
    Press({kEnter});
    EXPECT_FALSE(ScreenShows(u"Inside")) << ScreenDump();
    EXPECT_THAT(pagesWhenTold, testing::ElementsAre(details, details));
}

// Only a reset button's op names a default store; with any other op Enter is not taken.
TEST_F(TextSetupOnOtherForms, AResetButtonWithAnotherOpTakesNoEnter) {
    ControlRecord record = *FindQuestion(FindPageByFormId(kOtherForms, 1)->number, 1);
    record.type = ControlType::ResetButton;
    ResetButtonControl reset(*application_, record);
    ASSERT_TRUE(reset.SetFocus(true));
    EXPECT_FALSE(reset.HandleAction(KeyCodeRecord{.character = CHAR_CARRIAGE_RETURN}));
}

// On a modal page the bar leaves the arrows to the page.
TEST_F(TextSetupOnOtherForms, TheBarTakesNoArrowsOnAModalPage) {
    const uint16_t modal = FindPageByFormId(kOtherForms, 3)->number;
    application_->GoToPageCallback(modal, 0);
    SelectorControl bar(*application_, modal);
    EXPECT_FALSE(bar.HandleAction(KeyCodeRecord{.scanCode = SCAN_LEFT}));
    EXPECT_FALSE(bar.HandleAction(KeyCodeRecord{.scanCode = SCAN_RIGHT}));
}

// The popup opens again on the entry that was selected last.
TEST_F(TextSetupOnOtherForms, AnOrderedListsPopupKeepsItsSelection) {
    Focus(u"Sequence");
    Press({kEnter, kDown, kEsc, kEnter, u'+', kEnter});
    EXPECT_EQ(ValueOf(u"Sequence"), u"[First]") << ScreenDump();
}

// Esc in the popup leaves the text as it was, and that goes to the driver like any other answer.
TEST_F(TextSetupOnOtherForms, EscInAStringsPopupTellsItsDriverTheTextAsItWas) {
    Focus(u"Label");
    driver_.calls.clear();
    Type(u"\rxyz");
    Press({kEsc});
    EXPECT_EQ(ValueOf(u"Label"), u"abc");
    ASSERT_EQ(driver_.calls.size(), 2u);
    EXPECT_EQ(std::pair(driver_.calls[0].action, driver_.calls[0].questionId),
              std::pair(EFI_BROWSER_ACTION_CHANGING, uint16_t{8}));
}

// What the driver refuses is not taken; the old text is back in the cache, where the control reads it from.
TEST_F(TextSetupOnOtherForms, AStringThatItsDriverRefusesIsNotTaken) {
    driver_.answer = [](const FormDriver::Call& call, EFI_IFR_TYPE_VALUE&, EFI_BROWSER_ACTION_REQUEST&) {
        return call.questionId == 8 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    };
    UiEdit edit(*application_, *FindQuestion(FindPageByFormId(kOtherForms, 1)->number, 8));
    ASSERT_TRUE(edit.SetFocus(true));
    guest_.reset();
    guest_.emplace([&] { taken_ = edit.HandleAction(KeyCodeRecord{.character = CHAR_CARRIAGE_RETURN}); });
    Type(u"xyz\r");
    EXPECT_EQ(taken_, false);
    EXPECT_EQ(ReadQuestionText(edit.Record()).ValueOr({}), u"abc");
}

TEST_F(TextSetupOnOtherForms, AnInconsistentValueIsRefusedWithTheFormsMessage) {
    Type(u"13");
    Press({kDown});
    EXPECT_SHOWN(u"Unlucky");
    Press({kEnter});
    EXPECT_TRUE(HasFocus(u"Byte")) << ScreenDump();
    Type(u"14");
    Press({kDown});
    EXPECT_TRUE(HasFocus(u"Signed")) << ScreenDump();
}

TEST_F(TextSetupOnOtherForms, OnceTheGraphicalSetupHasRunNumbersAreLeftToIt) {
    InstallTextDateTimeHandlers();
    Type(u"1\r");
    EXPECT_FALSE(ScreenShows(u"Byte"));
    Save();
    EXPECT_EQ(driver_.storage[0], 7);
}

}  // namespace
}  // namespace foyer::test
