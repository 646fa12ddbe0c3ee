#include "setupui/bridge/question_actions.h"

#include <algorithm>

#include "base/text.h"
#include "boot/options/launch.h"
#include "boot/options/setup_options.h"
#include "boot/options/special_items.h"
#include "engine/browser/callbacks.h"
#include "engine/questions/accessors.h"
#include "engine/questions/options.h"
#include "engine/questions/values.h"
#include "engine/variables/numbers.h"
#include "engine/variables/save.h"
#include "generated/strings.h"
#include "setupui/actions/quick_actions.h"
#include "setupui/advanced/form_navigation.h"
#include "setupui/bridge/language.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/dialogs/password_dialog.h"
#include "setupui/launch.h"

namespace foyer {
namespace {

EFI_STATUS WriteText(const ControlRecord& control, std::u16string_view text) {
    auto field = Buffer::Allocate(GetQuestionStorageWidth(control.op));
    RETURN_IF_ERROR(field.Status());
    CopyBytes(*field, AsBytes(text));
    return WriteVariableCache(control.variable, GetQuestionStorageOffset(control), *field);
}

// A date or time question keeps its value where its form says, a variable or the wake-up timer as well as the clock,
// and what it does not change is read from there rather than from the clock.
EFI_STATUS WriteDateTime(const ControlRecord& control, const DateTime& entered) {
    Result<EFI_TIME> time = ReadDateTimeControl(control);
    RETURN_IF_ERROR(time.Status());
    if (control.type == ControlType::Date) {
        time->Year = entered.year;
        time->Month = entered.month;
        time->Day = entered.day;
    } else {
        time->Hour = entered.hour;
        time->Minute = entered.minute;
        time->Second = entered.second;
    }
    return WriteDateTimeControl(control, *time);
}

std::optional<uint64_t> ChosenOptionValue(const ControlRecord& control, const SettingValue& value) {
    const auto* choice = std::get_if<OptionIndex>(&value);
    if (!choice) return std::nullopt;
    const std::vector<QuestionOption> options = GetQuestionOptions(control).items;
    const auto index = static_cast<size_t>(choice->index);
    return index < options.size() ? std::optional(options[index].value) : std::nullopt;
}

EFI_STATUS WriteSetting(const ControlRecord& control, const SettingValue& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return WriteQuestionValue(control, *number);
    if (const auto* on = std::get_if<bool>(&value)) return WriteQuestionValue(control, *on);
    if (const auto* text = std::get_if<std::u16string>(&value)) return WriteText(control, *text);
    if (const auto* time = std::get_if<DateTime>(&value)) return WriteDateTime(control, *time);
    const std::optional<uint64_t> option = ChosenOptionValue(control, value);
    return option ? WriteQuestionValue(control, *option) : EFI_INVALID_PARAMETER;
}

bool IsDateOrTime(const ControlRecord& control) {
    return control.type == ControlType::Date || control.type == ControlType::Time;
}

// The driver answers for what it stores: a date or time that the clock or the wake-up timer keeps is not its.
bool CallsDriverOnChange(const ControlRecord& control) {
    return control.interactive && (!IsDateOrTime(control) || GetClockStorage(control.op) == ClockStorage::Variable);
}

// The first line of a delete list stands for no option.
void DeleteChosenOption(const ControlRecord& control, const SettingValue& value) {
    const std::optional<uint64_t> number = ChosenOptionValue(control, value);
    if (!number || value == SettingValue(OptionIndex{0})) return;
    if (control.variable == var::kDeleteBootOption) {
        DeleteBootOption(static_cast<uint16_t>(*number));
    } else {
        DeleteDriverOption(static_cast<uint16_t>(*number));
    }
    ShowFormPage(ShownEnginePage());
}

void OpenSubmenu(ControlRecord& control) {
    const bool handled = RunSpecialControl(control);
    if (control.destination == kNoPage) return;
    ForgetQuestionOldValue();
    if (control.interactive) {
        const EFI_STATUS answer = NotifyQuestionCallback(control, QuestionAction::Change);
        ShowFormPage(!EFI_ERROR(answer) || answer == EFI_UNSUPPORTED ? control.destination : ShownEnginePage());
    } else if (!handled) {
        ShowFormPage(control.destination);
    }
}

void RunAction(const ControlRecord& control) {
    RouteActionQuestionConfig(control);
    if (!control.interactive) return;
    ForgetQuestionOldValue();
    NotifyQuestionCallback(control, QuestionAction::Change);
}

// What is started would not see the changes that wait for a reset.
bool AskedToResetFirst() {
    if (!ResetPending()) return false;
    ShowMessageBox({str::kSaveAndReset, str::kSaveAndResetQuestion}, MessageBoxAction::SaveAndReset);
    return true;
}

bool LaunchSpecialProgram(const SpecialControlRecord& record) {
    if (AskedToResetFirst()) return true;
    bool started = false;
    if (!LaunchFromSetup([&] { started = BootSpecialProgram(record); })) return false;
    if (!started) ShowMessageBox({str::kWarning, str::kShellBlockedBySecureBoot}, MessageBoxAction::Notice);
    return true;
}

}  // namespace

void ChangeQuestion(const ControlRecord& control, const SettingValue& value) {
    if (!HasValue(value)) return;  // a date or time editor was cancelled

    SaveQuestionOldValue(control);
    EFI_STATUS status = WriteSetting(control, value);
    if (!EFI_ERROR(status) && CallsDriverOnChange(control))
        status = NotifyQuestionCallback(control, QuestionAction::Change);
    if (!EFI_ERROR(status) && control.resetRequired && !IsDateOrTime(control)) ResetPending() = true;

    if (control.variable == var::kLanguage) AdoptCachedLanguage();
    if (control.variable == var::kDeleteBootOption || control.variable == var::kDeleteDriverOption) {
        DeleteChosenOption(control, value);
    }
}

void ActivateQuestion(ControlRecord& control) {
    switch (control.type) {
    case ControlType::Submenu: OpenSubmenu(control); break;
    case ControlType::Password: OpenPasswordDialog(control); break;
    case ControlType::Action: RunAction(control); break;
    default: break;
    }
}

bool RunSpecialControl(ControlRecord& control) {
    const ConditionValue condition = GetConditionValue(control);
    if (!condition.IsSpecial()) return false;
    const SpecialControlRecord& record = *condition.record;
    if (!record.typedItem) return (record.bootsVolumeFile || record.bootsFilePath) && LaunchSpecialProgram(record);

    switch (record.kind) {
    case SpecialKind::BootEntry:
        if (!AskedToResetFirst()) LaunchFromSetup([&] { BootEntryByIndex(condition.value, EntryOrder::BootOrder); });
        return true;
    case SpecialKind::QuickAction: RunQuickAction(static_cast<QuickAction>(condition.value)); return true;
    default: PrepareSpecialDestination(control, condition); return false;
    }
}

}  // namespace foyer
