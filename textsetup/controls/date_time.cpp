#include "textsetup/controls/date_time.h"

#include "base/calendar.h"
#include "base/text.h"
#include "engine/browser/callbacks.h"
#include "engine/console/text_layout.h"
#include "engine/hii/strings.h"
#include "engine/questions/accessors.h"
#include "engine/questions/values.h"
#include "generated/strings.h"
#include "textsetup/setup_entry_handlers.h"

namespace foyer {

EFI_TIME ClockControl::Read() const {
    return ReadDateTimeControl(Record()).ValueOr({});
}

EFI_TIME ClockControl::Shown() const {
    if (!IsEditing() || !HoldsWhileEditing()) shown_ = Read();
    return shown_;
}

void ClockControl::Write(const EFI_TIME& time) {
    SaveQuestionOldValue(Record());
    if (EFI_ERROR(WriteDateTimeControl(Record(), time))) return;
    if (Record().interactive && GetClockStorage(Record().op) == ClockStorage::Variable) {
        NotifyQuestionCallback(Record(), QuestionAction::Change);
    }
}

bool ClockControl::SetFocus(bool focused) {
    if (focused != IsFocused()) field_ = 0;
    return QuestionControl::SetFocus(focused);
}

std::u16string ClockControl::FieldText(const Fields& fields, size_t index) const {
    return typed_ && index == field_ ? *typed_ : UnsignedText(fields[index].value, 10, fields[index].digits);
}

std::optional<std::u16string> ClockControl::ValueText() const {
    const EFI_TIME time = Shown();
    const Fields fields = Split(time);
    return u'[' + Prefix(time) + FieldText(fields, 0) + Separator() + FieldText(fields, 1) + Separator() +
           FieldText(fields, 2) + u']';
}

uint8_t ClockControl::ValueAttribute() const {
    return (IsGreyed() ? kGreyedForeground : Colours().foreground) | Colours().background;
}

void ClockControl::Draw() {
    QuestionControl::Draw();
    if (!IsFocused()) return;
    const EFI_TIME time = Shown();
    const Fields fields = Split(time);
    size_t column = ValueArea().left + 1 + TextColumns(Prefix(time));
    for (size_t i = 0; i < field_; ++i) column += fields[i].digits + 1;
    WriteTextAt(column, Area().top, FieldText(fields, field_), Colours().focusForeground | Colours().focusBackground);
}

// Digits come in from the right, as on a calculator.
void ClockControl::TypeDigit(char16_t digit) {
    typed_ = FieldText(Split(Read()), field_).substr(1) + digit;
}

void ClockControl::CommitField() {
    const auto typed = std::exchange(typed_, std::nullopt);
    if (!typed) return;
    EFI_TIME time = Read();
    Fields fields = Split(time);
    const auto value = static_cast<unsigned>(ParseUnsigned(*typed).value_or(0));
    // A field that already holds the value is not written or told again: a stepped one has been both already.
    if (value == fields[field_].value) return;
    fields[field_].value = value;
    Join(fields, time);
    Write(time);
}

void ClockControl::StepField(bool forward) {
    EFI_TIME time = Read();
    Fields fields = Split(time);
    Field& field = fields[field_];
    if (forward) {
        field.value = field.value >= field.maximum ? field.minimum : field.value + 1;
    } else {
        field.value = field.value <= field.minimum ? field.maximum : field.value - 1;
    }
    Join(fields, time);
    Settle(time, forward);
    Write(time);
    // The field stays in the edit, showing what was written.
    typed_ = FieldText(Split(Read()), field_);
}

void ClockControl::MoveField(bool forward) {
    constexpr size_t kFieldCount = std::tuple_size_v<Fields>;
    field_ = (field_ + (forward ? 1 : kFieldCount - 1)) % kFieldCount;
}

bool ClockControl::Edit(const ActionRecord& action) {
    return TextDateTimeHandlersInstalled() ? SetupEntryHandler(action) : EditField(action.Code(), action);
}

UiActionCode ClockControl::SetupEntryCode(const ActionRecord& action) const {
    const MouseAction* mouse = action.Mouse();
    if (mouse == nullptr) return action.Code();
    return action.Code() == UiActionCode::Select && mouse->row == Area().top ? UiActionCode::Select
                                                                             : UiActionCode::None;
}

bool ClockControl::EditField(UiActionCode code, const ActionRecord& action) {
    if (code == UiActionCode::Escape) return DropEdit();
    if (code == UiActionCode::Digit) {
        TypeDigit(action.Key()->character);
        return true;
    }
    CommitField();
    return MoveOrStep(code);
}

bool ClockControl::MoveOrStep(UiActionCode code) {
    switch (code) {
    case UiActionCode::Select:
    case UiActionCode::Next:
    case UiActionCode::Previous: MoveField(code != UiActionCode::Previous); return true;
    case UiActionCode::Increase:
    case UiActionCode::Decrease: StepField(code == UiActionCode::Increase); return true;
    default: return false;
    }
}

void DateControl::Draw() {
    if (!TextDateTimeHandlersInstalled()) ClockControl::Draw();
}

ClockControl::Fields DateControl::Split(const EFI_TIME& time) const {
    return {{{time.Month, 1, 12}, {time.Day, 1, 31}, {time.Year, 0, 9999, 4}}};
}

void DateControl::Join(const Fields& fields, EFI_TIME& time) const {
    time.Month = static_cast<uint8_t>(fields[0].value);
    time.Day = static_cast<uint8_t>(fields[1].value);
    time.Year = static_cast<uint16_t>(fields[2].value);
}

std::u16string DateControl::Prefix(const EFI_TIME& time) const {
    return OwnString(static_cast<EFI_STRING_ID>(str::kSunday + DayOfWeek(time.Year, time.Month, time.Day))) + u' ';
}

void DateControl::Settle(EFI_TIME& time, bool forward) const {
    const auto lastDay = static_cast<uint8_t>(DaysInMonth(time.Year, time.Month));
    if (time.Day > lastDay) time.Day = forward ? 1 : lastDay;
}

bool DateControl::DateActionHandler(const ActionRecord& action) {
    const UiActionCode code = SetupEntryCode(action);
    if (code == UiActionCode::Escape) return DropEdit();
    if (code == UiActionCode::Digit) {
        // Taken into the edit, but the date is no longer drawn, so the key is left to the others.
        TypeDigit(action.Key()->character);
        return false;
    }
    if (MoveOrStep(code)) return true;
    // The frame keeps its keys for a control that is editing, so an edit left open here would hold the arrows.
    DropEdit();
    return false;
}

bool TimeControl::TimeActionHandler(const ActionRecord& action) {
    return EditField(SetupEntryCode(action), action);
}

ClockControl::Fields TimeControl::Split(const EFI_TIME& time) const {
    return {{{time.Hour, 0, 23}, {time.Minute, 0, 59}, {time.Second, 0, 59}}};
}

void TimeControl::Join(const Fields& fields, EFI_TIME& time) const {
    time.Hour = static_cast<uint8_t>(fields[0].value);
    time.Minute = static_cast<uint8_t>(fields[1].value);
    time.Second = static_cast<uint8_t>(fields[2].value);
}

}  // namespace foyer
