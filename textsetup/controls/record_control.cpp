#include "textsetup/controls/record_control.h"

#include "engine/browser/callbacks.h"
#include "engine/console/text_layout.h"
#include "engine/format.h"
#include "engine/forms/tables.h"
#include "engine/questions/accessors.h"
#include "engine/questions/conditions.h"
#include "engine/questions/values.h"
#include "engine/textui/message_box.h"
#include "engine/variables/save.h"
#include "generated/strings.h"
#include "textsetup/application.h"
#include "textsetup/layout.h"

namespace foyer {
namespace {

constexpr size_t kColumnGap = 2;

void DrawInto(TextRect area, std::u16string_view text, uint8_t attribute) {
    if (area.height > 1) return DrawWrappedText(area, text, attribute);
    WriteTextAt(area.left, area.top, Ellipsize(text, area.width), attribute);
}

}  // namespace

RecordControl::RecordControl(UiApplication& application, ControlRecord record)
    : application_(application), record_(std::move(record)), ticksLeft_(record_.refreshInterval) {}

bool RecordControl::IsShown() const {
    const ConditionState state = QuestionConditionState(record_);
    return state == ConditionState::None || state == ConditionState::GrayedOut;
}

bool RecordControl::IsGreyed() const {
    return QuestionConditionState(record_) == ConditionState::GrayedOut;
}

bool RecordControl::SetFocus(bool focused) {
    if (focused && QuestionConditionState(record_) != ConditionState::None) return false;
    focused_ = focused;
    return true;
}

bool RecordControl::HandleAction(const ActionRecord& action) {
    if (!action.Tick()) {
        return focused_ && (action.Key() || IsEditing() || Contains(Area(), *action.Mouse())) && HandleInput(action);
    }
    if (ticksLeft_ == 0 || application_.IsPageEditing() || --ticksLeft_ != 0) return false;
    ticksLeft_ = record_.refreshInterval;
    return Refresh();
}

std::u16string RecordControl::Prompt() const {
    const std::u16string prompt = LookupHiiString(record_.handle, record_.promptToken);
    return promptNumber_ ? Format(prompt, *promptNumber_) : prompt;
}

TextRect RecordControl::PromptArea() const {
    TextRect area = Area();
    if (ValueText()) area.width = TextLayout().promptWidth - kColumnGap;
    return area;
}

TextRect RecordControl::ValueArea() const {
    const size_t offset = TextLayout().promptWidth;
    return {Area().left + offset, Area().top, Less(Area().width, offset), Area().height};
}

size_t RecordControl::GetHeight() const {
    const size_t valueRows = WrapText(ValueText().value_or(u""), ValueArea().width).size();
    return std::max({size_t{1}, WrapText(Prompt(), PromptArea().width).size(), valueRows});
}

uint8_t RecordControl::PromptAttribute() const {
    if (IsGreyed()) return kGreyedForeground | Background();
    return (focused_ ? colours_.focusPrompt : colours_.prompt) | Background();
}

uint8_t RecordControl::ValueAttribute() const {
    if (IsGreyed()) return kGreyedForeground | Background();
    return focused_ ? colours_.focusForeground | colours_.focusBackground : colours_.foreground | Background();
}

void RecordControl::Draw() {
    DrawInto(PromptArea(), Prompt(), PromptAttribute());
    const auto value = ValueText();
    const TextRect area = ValueArea();
    if (!value) return;
    if (area.height > 1) return DrawWrappedText(area, *value, ValueAttribute());
    WriteTextAt(area.left, area.top, FitValueToRow(*value, area.width), ValueAttribute());
}

EFI_STATUS QuestionControl::Commit(Bytes value) {
    SaveQuestionOldValue(Record());
    WriteValueCallback(Record(), value);
    return Record().interactive ? NotifyQuestionCallback(Record(), QuestionAction::Change) : EFI_SUCCESS;
}

void QuestionControl::Commit(uint64_t value) {
    Commit(AsBytes(value).first(std::min(sizeof value, GetQuestionStorageWidth(Record().op))));
}

uint64_t QuestionControl::Value(ValueSource source) const {
    uint64_t value = 0;
    const size_t width = std::min(sizeof value, GetQuestionStorageWidth(Record().op));
    ReadVariableCache(Record().variable, GetQuestionStorageOffset(Record()), AsMutableBytes(value).first(width),
                      source);
    return value;
}

bool QuestionControl::Refresh() {
    return !EFI_ERROR(RefreshQuestionFromStorage(Record()));
}

void WriteValueCallback(const ControlRecord& control, Bytes value) {
    if (GetVariableRecord(control.variable) == nullptr) return;
    WriteVariableCache(control.variable, GetQuestionStorageOffset(control), value);
    if (control.resetRequired) ResetPending() = true;
}

void ShowInvalidInputRange() {
    RunTextMessageBox(str::kError, str::kInvalidInputRange, BoxType::Ok);
}

}  // namespace foyer
