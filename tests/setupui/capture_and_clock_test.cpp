// F12's picture of the screen on a USB drive, and the dialog that sets the clock.
#include "base/protocol.h"
#include "base/text.h"
#include "foyer/post_manager.h"
#include "gui/widgets/controls/edit_box.h"
#include "setupui/dialogs/date_time_dialog.h"
#include "setupui/model/page_display.h"
#include "tests/firmware/clock.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/graphics.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Tests the screen capture on F12 and the dialog that sets the clock. The capture tests set the
// clock to fix the file name, press the keys, and read the picture back from the simulated USB
// drive. The date rules are first checked on plain values through WithClockField, then again
// through the dialog, whose edit boxes are read and typed into as a user would. Both halves share
// the machine's real-time clock, which supplies the file names and the dialog's starting values.
constexpr size_t kWidth = 1024, kHeight = 768;
// A BMP's 14-byte file header and 40-byte info header; the pixels start right after them.
constexpr size_t kBmpHeader = 54;

class ScreenCapture : public SetupTest {
protected:
    void SetUp() override { EnterSetup(); }

    std::vector<std::u16string> Pictures() const {
        std::vector<std::u16string> names;
        for (const std::u16string& name : disk.List()) {
            if (name.ends_with(u".BMP")) names.push_back(name);
        }
        return names;
    }
};

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t offset) {
    // The top byte is widened before its shift, since as an int a value of 0x80 or more would
    // reach the sign bit. Example: 36 00 30 00 reads as 0x00300036, which is 3145782.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | uint32_t{bytes[offset + 3]} << 24;
}

TEST_F(ScreenCapture, WritesTheScreenAsABottomUpBmpNamedAfterTheTime) {
    // Copied before F12 is pressed, because the picker then covers part of the page. The file must
    // match this copy, so the picker may not appear in it.
    std::vector<uint32_t> screen;
    for (size_t y = 0; y < kHeight; ++y) {
        for (size_t x = 0; x < kWidth; ++x) screen.push_back(ScreenPixel(x, y));
    }
    // Gives the name 260309235958: a two-digit year, then month, day, hour, minute and second,
    // each filled to two digits.
    SetRealTimeClock(2026, 3, 9, 23, 59, 58);
    Press(Scan(SCAN_F12));
    EXPECT_THAT(Texts(), ElementsAre(u"Please select the USB flash drive", u"fs0:\\ [USB 64 MB]", u"Cancel"));
    SaveScreenshot("capture_picker");
    Press(Scan(SCAN_F12));  // the picker is no page to take a picture of
    Press(kEnter);
    EXPECT_TRUE(Shows(u"Screen Capture Successfully"));
    EXPECT_TRUE(Shows(u"Image saved in fs0:\\260309235958.BMP")) << testing::PrintToString(Texts());
    Press(kEnter);

    ASSERT_THAT(Pictures(), ElementsAre(u"260309235958.BMP"));
    const auto file = disk.Get(u"260309235958.BMP").value();
    // 1024 * 768 pixels of 4 bytes are 3,145,728, plus the 54 header bytes.
    ASSERT_EQ(file.size(), 3'145'782u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Le32(file, 2), file.size());
    EXPECT_EQ(Le32(file, 10), kBmpHeader);
    EXPECT_EQ(Le32(file, 18), kWidth);
    // A positive height in a BMP means that the rows are stored from the bottom up.
    EXPECT_EQ(Le32(file, 22), kHeight);
    EXPECT_EQ(file[28], 32);
    size_t differing = 0;
    for (size_t y = 0; y < kHeight; ++y) {
        for (size_t x = 0; x < kWidth; ++x) {
            // Screen row 0 is the last row in the file: for x = 0 its offset is 54 + 4 * 767 *
            // 1024 = 3,141,686.
            const uint32_t pixel = Le32(file, kBmpHeader + 4 * ((kHeight - 1 - y) * kWidth + x));
            // The fourth byte of a pixel holds no colour and is masked off. Mismatches are counted
            // so that a bad picture gives one failure, not one for each pixel.
            differing += (pixel & 0xFFFFFF) != screen[y * kWidth + x];
        }
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_TRUE(Shows(u"BIOS Information"));
}

// The box that tells how a capture went is on the screen like any other, and F12 takes a picture of it.
TEST_F(ScreenCapture, F12OverTheResultBoxCapturesIt) {
    SetRealTimeClock(2026, 3, 9, 10, 0, 0);
    Press({Scan(SCAN_F12), kEnter});
    ASSERT_TRUE(Shows(u"Image saved in fs0:\\260309100000.BMP"));
    // An hour later, so that the second picture gets a name of its own.
    SetRealTimeClock(2026, 3, 9, 11, 0, 0);
    Press({Scan(SCAN_F12), kEnter});
    EXPECT_TRUE(Shows(u"Image saved in fs0:\\260309110000.BMP"));
    Press(kEnter);
    EXPECT_TRUE(Shows(u"Image saved in fs0:\\260309100000.BMP")) << "the first box is back";
    Press(kEnter);
    EXPECT_TRUE(Shows(u"BIOS Information"));
    EXPECT_THAT(Pictures(), testing::UnorderedElementsAre(u"260309100000.BMP", u"260309110000.BMP"));
}

TEST_F(ScreenCapture, FailsWithABoxWithoutADriveOrOnAFullOne) {
    // 1 MiB, too little for a picture of about 3 MiB.
    disk.capacity = 1 << 20;
    Press({Scan(SCAN_F12), kEnter});
    EXPECT_THAT(Texts(), ElementsAre(u"Screen Capture Failed", u"USB flash drive is out of resources.", u"Ok"));
    Press(kEnter);
    EXPECT_THAT(Pictures(), ElementsAre()) << "no half-written picture is left";

    disk.capacity = 64 << 20;
    Press({Scan(SCAN_F12), kEscape});
    EXPECT_TRUE(Shows(u"BIOS Information"));
    EXPECT_THAT(Pictures(), ElementsAre()) << "the picker left by Escape writes nothing";

    // Without a drive there is nothing to pick from, so the failure box comes at once.
    disk.Unplug();
    Press({Scan(SCAN_F12), Scan(SCAN_F12)});  // the second waits for the first one's box
    EXPECT_TRUE(Shows(u"Screen Capture Failed"));
    EXPECT_TRUE(Shows(u"Please ensure that USB flash drive with available"));
    Press(kEnter);
    EXPECT_TRUE(Shows(u"BIOS Information"));
}

TEST_F(ScreenCapture, WorksInsideAQuestionAndLeavesItUnanswered) {
    // Neither button's answer, so it shows whether the box has written one. The box keeps the
    // pointer until a button is chosen, so the variable has to outlive the call that opens it.
    uint8_t answer = 0xFF;
    RunInSetup([&answer] {
        LocateProtocol<PostManagerProtocol>()->PostMessageBox(u"Title", u"Really?", BoxType::YesNo, &answer);
    });
    Press({Scan(SCAN_F12), kEnter});
    ASSERT_TRUE(Shows(u"Screen Capture Successfully"));
    Press(kEnter);
    EXPECT_EQ(answer, 0xFF);
    EXPECT_THAT(Texts(), ElementsAre(u"Title", u"Really?", u"Yes", u"No"));
    Click(u"No");
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Pictures().size(), 1u);
}

TEST(ClockFields, KeepTheDateValid) {
    const auto date = [](int year, int month, int day) {
        return EFI_TIME{.Year = static_cast<uint16_t>(year),
                        .Month = static_cast<uint8_t>(month),
                        .Day = static_cast<uint8_t>(day)};
    };
    // Each case changes one field and expects a whole date. The year is held to 1998 to 2097 and
    // the month to at most 12, and the day is then cut to the month's length. So 29 February 2024
    // with 2100 typed becomes 2097, no leap year, and the day falls to 28.
    struct Case {
        EFI_TIME from;
        ClockField field;
        int64_t typed;
        int year, month, day;
    } cases[] = {
        {date(2024, 1, 31), ClockField::Month, 2, 2024, 2, 29},
        {date(2000, 1, 31), ClockField::Month, 2, 2000, 2, 29},
        {date(2023, 1, 31), ClockField::Month, 2, 2023, 2, 28},
        {date(2024, 2, 29), ClockField::Year, 2023, 2023, 2, 28},
        {date(2024, 2, 29), ClockField::Year, 2100, 2097, 2, 28},
        {date(2024, 5, 1), ClockField::Year, 1990, 1998, 5, 1},
        {date(2024, 4, 1), ClockField::Day, 31, 2024, 4, 30},
        {date(2024, 4, 5), ClockField::Day, 0, 2024, 4, 1},
        {date(2024, 4, 5), ClockField::Month, 13, 2024, 12, 5},
    };
    for (const Case& c : cases) {
        const EFI_TIME time = WithClockField(c.from, c.field, c.typed);
        EXPECT_EQ(time.Year, c.year);
        EXPECT_EQ(time.Month, c.month);
        EXPECT_EQ(time.Day, c.day) << c.year << "-" << c.month;
    }
    EFI_TIME time{.Year = 2024, .Month = 1, .Day = 1, .Hour = 5, .Minute = 6, .Second = 7};
    // Unlike the date fields, these do not stop at their highest value: hour 24 and minute 60 both
    // give 0.
    time = WithClockField(WithClockField(WithClockField(time, ClockField::Hour, 24), ClockField::Minute, 60),
                          ClockField::Second, 59);
    EXPECT_EQ(time.Hour, 0);
    EXPECT_EQ(time.Minute, 0);
    EXPECT_EQ(time.Second, 59);
}

class DateTimeDialog : public SetupTest {
protected:
    void SetUp() override {
        EnterSetup();
        // Set after setup has started and just before the dialog opens, so little time passes
        // before the first values are read.
        SetRealTimeClock(2024, 1, 31, 10, 20, 30);
        RunInSetup(OpenDateTimeDialog);
    }

    // In screen order: month, day, year, hour, minute, second. Type uses a ClockField's number as
    // an index here, so the enum has to keep the same order.
    static std::vector<ModelNode*> Fields() { return NodesOfKind(WidgetKind::EditBox); }
    static std::vector<std::u16string> Values() {
        std::vector<std::u16string> values;
        for (const ModelNode* field : Fields()) values.push_back(SignedText(std::get<int64_t>(field->ShownValue())));
        return values;
    }
    void Type(ClockField field, std::u16string_view text) {
        RunInSetup([field] { FocusNode(*Fields().at(static_cast<size_t>(field))); });
        for (const char16_t character : text) Press(character);
        // Enter commits the typed digits; the other fields are adjusted from them only then.
        Press(kEnter);
    }
};

TEST_F(DateTimeDialog, FollowsTheClockUntilTheUserTypes) {
    EXPECT_TRUE(Shows(u"System Date & Time setting"));
    EXPECT_THAT(Values(), ElementsAre(u"1", u"31", u"2024", u"10", u"20", u"30"));
    EXPECT_EQ(Fields().front()->WidgetAs<CEditBox>()->GetText(), u"1") << "plain, not zero-filled";
    Machine().RunFor(3s);
    EXPECT_NE(Values()[5], u"30");

    // January 31 turns into February 29, as 2024 is a leap year. From this entry on the dialog
    // stops following the clock, so all six values hold still for the next three seconds.
    Type(ClockField::Month, u"2");
    const auto typed = Values();
    EXPECT_EQ(typed[1], u"29");
    Machine().RunFor(3s);
    EXPECT_EQ(Values(), typed);

    Click(u"Cancel");
    EXPECT_EQ(RealTimeClock().Month, 1) << "Cancel leaves the clock alone";
    RunInSetup(OpenDateTimeDialog);
    EXPECT_EQ(Values()[0], u"1");
}

// The date and the time are rows of their own: Left and Right go round a row, Down and Up go from one to the other.
TEST_F(DateTimeDialog, TheArrowKeysMoveAlongAndBetweenTheRows) {
    const auto fields = Fields();
    const auto focused = [&fields] {
        // If none of the fields has the focus, this gives 6, which matches no step.
        return static_cast<size_t>(std::ranges::find(fields, FocusedNode()) - fields.begin());
    };
    constexpr size_t kMonth = 0, kDay = 1, kYear = 2, kHour = 3, kMinute = 4, kSecond = 5;
    RunInSetup([&fields] { FocusNode(*fields[kMonth]); });
    // Each key starts from where the one before it ended. Up in the date row and Down in the time
    // row stay put, and changing rows does not keep the column: Down from the year lands on the
    // hour, Up from the minute on the year.
    const struct {
        Key key;
        size_t then;
    } steps[] = {
        {Scan(SCAN_UP), kMonth},   {Scan(SCAN_RIGHT), kDay},    {Scan(SCAN_RIGHT), kYear}, {Scan(SCAN_RIGHT), kMonth},
        {Scan(SCAN_LEFT), kYear},  {Scan(SCAN_DOWN), kHour},    {Scan(SCAN_DOWN), kHour},  {Scan(SCAN_LEFT), kSecond},
        {Scan(SCAN_RIGHT), kHour}, {Scan(SCAN_RIGHT), kMinute}, {Scan(SCAN_UP), kYear},
    };
    for (size_t step = 0; step < std::size(steps); ++step) {
        Press(steps[step].key);
        EXPECT_EQ(focused(), steps[step].then) << "after key " << step;
    }
}

TEST_F(DateTimeDialog, SaveSetsTheClock) {
    // The day follows each entry: 31 becomes 29 with February 2024, then 28 with 2023.
    Type(ClockField::Month, u"2");
    Type(ClockField::Year, u"2023");
    Type(ClockField::Hour, u"24");
    // Minute and second are left open because the clock ran on until the first entry.
    EXPECT_THAT(Values(), ElementsAre(u"2", u"28", u"2023", u"0", testing::_, testing::_));
    Click(u"Save");
    const EFI_TIME clock = RealTimeClock();
    EXPECT_EQ(clock.Year, 2023);
    EXPECT_EQ(clock.Month, 2);
    EXPECT_EQ(clock.Day, 28);
    EXPECT_EQ(clock.Hour, 0);
    EXPECT_TRUE(Shows(u"BIOS Information"));

    RunInSetup(OpenDateTimeDialog);
    // Makes the firmware refuse the new time, so Save has to report it and the clock must keep its
    // year.
    FailCalls(Service::SetTime, EFI_DEVICE_ERROR);
    Type(ClockField::Year, u"2030");
    Click(u"Save");
    EXPECT_TRUE(Shows(u"The clock did not accept this date and time."));
    EXPECT_NE(RealTimeClock().Year, 2030);
}

}  // namespace
}  // namespace foyer::test
