#include "setupui/dialogs/date_time_dialog.h"

#include <algorithm>

#include "base/calendar.h"
#include "base/firmware.h"
#include "generated/strings.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/model/refresh.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

using namespace theme;

struct DateTimeState {
    EFI_TIME time{};
    bool live = false;  // until the user starts editing, the fields follow the clock
};

DateTimeState& State() {
    return RunState<DateTimeState>();
}

int64_t FieldOf(const EFI_TIME& time, ClockField field) {
    switch (field) {
    case ClockField::Month: return time.Month;
    case ClockField::Day: return time.Day;
    case ClockField::Year: return time.Year;
    case ClockField::Hour: return time.Hour;
    case ClockField::Minute: return time.Minute;
    case ClockField::Second: return time.Second;
    }
    return 0;
}

void ReadClock() {
    RuntimeServices().GetTime(&State().time, nullptr);
}

void RefreshDialog(ModelNode& node) {
    UpdateNodes(node.Root());
}

void DateTimeTick(ModelNode& page) {
    if (!State().live) return;
    ReadClock();
    RefreshDialog(page);
}

template <ClockField field>
SettingValue FieldValue() {
    return FieldOf(State().time, field);
}

template <ClockField field>
void DateTimeEdited(ModelNode& node, WidgetAction& action) {
    const auto* typed = std::get_if<int64_t>(&action.value);
    if (!typed) return;
    State().time = WithClockField(State().time, field, *typed);
    RefreshDialog(node);  // a new month may have lowered the day
}

void StopLiveClock() {
    State().live = false;
}

WidgetOptions YearDigits() {
    return NumberRange{0, 9999, 1, NumberFormat::UnsignedDecimal};
}
WidgetOptions TwoDigits() {
    return NumberRange{0, 99, 1, NumberFormat::UnsignedDecimal};
}

void DateTimeSave() {
    EFI_TIME time = State().time;
    const EFI_STATUS status = RuntimeServices().SetTime(&time);
    ShowReturnPage();
    // A clock that refuses the time must not look as if it took it.
    if (EFI_ERROR(status)) MessageBoxTokens(str::kError, str::kDateTimeRefused);
}

template <ClockField field>
constexpr Item Field() {
    return Edit(SettingValueType::Int16, FieldValue<field>, field == ClockField::Year ? YearDigits : TwoDigits,
                DateTimeEdited<field>)
        .On(WidgetEvent::Editing, StopLiveClock);
}

constexpr int kBandY = 216;
constexpr int kTextX = 254;
constexpr int kTextWidth = 512;
constexpr int kDateRowY = 306;
constexpr int kTimeRowY = 386;
constexpr int kButtonRowY = 512;
constexpr int kRowHeight = 80;
constexpr int kButtonY = 10;
constexpr int kColumns[] = {370, 462, 554};
constexpr int kSeparators[] = {440, 532};
constexpr int kNameY = 17;
constexpr int kFieldY = 34;
constexpr int kSlashY = 43;
constexpr int kColonY = 40;

// The names stand at the left of their fields; the separators' own labels are only as high as their text.
constexpr Style kFieldName = {Like(kDialogText), FontSize(10), Width(kTextWidth)};
constexpr Style kClockField = {Like(kDialogField),           Size(70, 46), Margins(5, 10), TextX(5), FontSize(18),
                               FontFamily(kRegularFontGuid), AutoCommit()};
constexpr Style kFieldSeparator = {Like(kDialogText), FontSize(24), Width(22), TextAlign(TextPlacement::Centre)};

// Left and Right go round a row's fields; Down leaves the date for the time, and Up the time for the date.
constexpr Style kDateRow = {Bounds(0, kDateRowY, 1024, kRowHeight), Wrap(WrapMode::TopRow)};
constexpr Style kTimeRow = {Bounds(0, kTimeRowY, 1024, kRowHeight), Wrap(WrapMode::BottomRow)};

// clang-format off
constexpr PageTableRow kRows[] = {
    {0, Image(), {Like(kDialogBand), Bounds(0, kBandY, 1024, 351)}},
    {0, Label(str::kDateTimeTitle), {Like(kDialogTitle), Position(kTextX, 224), Width(kTextWidth)}},
    {0, Label(str::kDateTimeHelp), {Like(kDialogText), Position(kTextX, 251), Width(kTextWidth)}},

    {0, Panel(), {Like(kDateRow)}},
    {1, Label(str::kMonth), {Like(kFieldName), Position(kColumns[0], kNameY)}},
    {1, Label(str::kDate), {Like(kFieldName), Position(kColumns[1], kNameY)}},
    {1, Label(str::kYear), {Like(kFieldName), Position(kColumns[2], kNameY)}},
    {1, Field<ClockField::Month>(), {Like(kClockField), Position(kColumns[0], kFieldY)}},
    {1, Label(str::kDateSeparator), {Like(kFieldSeparator), Position(kSeparators[0], kSlashY)}},
    {1, Field<ClockField::Day>(), {Like(kClockField), Position(kColumns[1], kFieldY)}},
    {1, Label(str::kDateSeparator), {Like(kFieldSeparator), Position(kSeparators[1], kSlashY)}},
    {1, Field<ClockField::Year>(), {Like(kClockField), Position(kColumns[2], kFieldY)}},

    {0, Panel(), {Like(kTimeRow)}},
    {1, Label(str::kHour), {Like(kFieldName), Position(kColumns[0], kNameY)}},
    {1, Label(str::kMinute), {Like(kFieldName), Position(kColumns[1], kNameY)}},
    {1, Label(str::kSecond), {Like(kFieldName), Position(kColumns[2], kNameY)}},
    {1, Field<ClockField::Hour>(), {Like(kClockField), Position(kColumns[0], kFieldY)}},
    {1, Label(str::kTimeSeparator), {Like(kFieldSeparator), Position(kSeparators[0], kColonY)}},
    {1, Field<ClockField::Minute>(), {Like(kClockField), Position(kColumns[1], kFieldY)}},
    {1, Label(str::kTimeSeparator), {Like(kFieldSeparator), Position(kSeparators[1], kColonY)}},
    {1, Field<ClockField::Second>(), {Like(kClockField), Position(kColumns[2], kFieldY)}},

    {0, Panel(), {Bounds(0, kButtonRowY, 1024, kRowHeight)}},
    {1, Button(str::kDateTimeSave, DateTimeSave), {Like(kDialogButton), Position(493, kButtonY)}},
    {1, Button(str::kDateTimeCancel, ShowReturnPage), {Bounds(633, kButtonY, 130, 35)}},
};
// clang-format on

}  // namespace

EFI_TIME WithClockField(EFI_TIME time, ClockField field, int64_t value) {
    const auto within = [value](int64_t low, int64_t high) {
        return static_cast<uint8_t>(std::clamp(value, low, high));
    };
    const auto orZero = [value](int64_t high) { return static_cast<uint8_t>(value >= 0 && value <= high ? value : 0); };
    switch (field) {
    case ClockField::Year:
        time.Year = static_cast<uint16_t>(std::clamp<int64_t>(value, kFirstClockYear, kLastClockYear));
        break;
    case ClockField::Month: time.Month = within(1, 12); break;
    case ClockField::Day: time.Day = within(1, DaysInMonth(time.Year, time.Month)); break;
    case ClockField::Hour: time.Hour = orZero(23); break;
    case ClockField::Minute: time.Minute = orZero(59); break;
    case ClockField::Second: time.Second = orZero(59); break;
    }
    // A new year lowers the day as a new month does: 29 February of a leap year must not reach the clock in 2023.
    time.Day = std::clamp<uint8_t>(time.Day, 1, static_cast<uint8_t>(DaysInMonth(time.Year, time.Month)));
    return time;
}

void OpenDateTimeDialog() {
    DateTimeState& state = State();
    state.live = true;
    ReadClock();
    Ref<ModelNode> dialog = BuildDialog(kRows, 0);
    dialog->On(WidgetEvent::Timer, DateTimeTick);
    ShowDialog(dialog);
}

}  // namespace foyer
