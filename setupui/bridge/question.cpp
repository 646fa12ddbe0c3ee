#include "setupui/bridge/question.h"

#include <algorithm>
#include <bit>

#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/questions/accessors.h"
#include "engine/questions/conditions.h"
#include "engine/questions/options.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "foyer/main_form_set.h"

namespace foyer {
namespace {

std::u16string TextOf(const ControlRecord& control, uint16_t token) {
    return token == 0 || !control.handle ? std::u16string() : LookupHiiString(control.handle, token);
}

SettingValueType NumberType(IfrOp op) {
    using enum SettingValueType;
    constexpr SettingValueType kSigned[] = {Int8, Int16, Int32, Int64};
    constexpr SettingValueType kUnsigned[] = {Uint8, Uint16, Uint32, Uint64};
    const size_t index = std::min<size_t>(std::countr_zero(GetQuestionStorageWidth(op)), std::size(kSigned) - 1);
    return GetNumberDisplay(op) == NumberDisplay::SignedDecimal ? kSigned[index] : kUnsigned[index];
}

NumberRange RangeOf(IfrOp op) {
    const SettingValueType type = NumberType(op);
    NumberRange range{.minimum = ReadSettingNumber(static_cast<int64_t>(GetQuestionMinimum(op)), type),
                      .maximum = ReadSettingNumber(static_cast<int64_t>(GetQuestionMaximum(op)), type),
                      .step = GetQuestionStep(op)};
    switch (GetNumberDisplay(op)) {
    case NumberDisplay::SignedDecimal: range.format = NumberFormat::SignedDecimal; break;
    case NumberDisplay::UnsignedDecimal: range.format = NumberFormat::UnsignedDecimal; break;
    case NumberDisplay::Hexadecimal: range.format = NumberFormat::Hexadecimal; break;
    }
    return range;
}

std::optional<uint64_t> StandardDefaultOf(const ControlRecord& control) {
    if (control.standardDefault.empty()) return std::nullopt;
    uint64_t value = 0;
    const MutableBytes bytes = AsMutableBytes(value).first(std::min(control.standardDefault.size(), sizeof value));
    const EFI_STATUS status =
        ReadVariableCache(control.variable, GetQuestionStorageOffset(control), bytes, ValueSource::StandardDefaults);
    return EFI_ERROR(status) ? std::nullopt : std::optional(value);
}

SettingValue ReadChoice(const ControlRecord& control) {
    const std::vector<QuestionOption> options = GetQuestionOptions(control).items;
    if (options.empty()) return {};
    // These lists ask for a deed, and rest on their first line. What they store means nothing, and is left as it is.
    if (control.variable == var::kDeleteBootOption || control.variable == var::kDeleteDriverOption) {
        return OptionIndex{0};
    }

    const Result<uint64_t> stored = ReadQuestionValue(control);
    auto chosen = stored ? std::ranges::find(options, *stored, &QuestionOption::value) : options.end();
    if (chosen == options.end()) {
        if (control.variable == var::kBootOrder || control.variable == var::kDriverOrder) return OptionIndex{0};
        const std::optional<uint64_t> fallback = stored ? StandardDefaultOf(control) : std::nullopt;
        if (fallback) chosen = std::ranges::find(options, *fallback, &QuestionOption::value);
        if (chosen == options.end()) chosen = std::ranges::min_element(options, {}, &QuestionOption::value);
        // In its whole width: two bytes of a wider value could leave it none of the options still.
        WriteQuestionValue(control, chosen->value);
    }
    return OptionIndex{static_cast<int>(chosen - options.begin())};
}

// A date or time that a variable or the wake-up timer keeps is shown as kept there, not as the clock's.
SettingValue ReadDateTime(const ControlRecord& control) {
    const Result<EFI_TIME> time = ReadDateTimeControl(control);
    if (!time) return {};
    if (control.type == ControlType::Date) return DateTime{time->Year, time->Month, time->Day};
    return DateTime{.hour = time->Hour, .minute = time->Minute, .second = time->Second};
}

}  // namespace

std::u16string Question::Prompt() const {
    return prompt_ ? prompt_() : QuestionPrompt(*control_);
}

std::u16string QuestionPrompt(const ControlRecord& control) {
    switch (control.type) {
    case ControlType::Memo: return TextOf(control, GetTitleToken(control.op));
    case ControlType::Text: return TextOf(control, GetTextToken(control.op));
    default: return TextOf(control, GetQuestionPromptToken(control.op));
    }
}

std::u16string QuestionHelp(const ControlRecord& control) {
    return TextOf(control, control.helpToken);
}

WidgetState ConditionToWidgetState(const ControlRecord& control) {
    switch (QuestionConditionState(control)) {
    case ConditionState::None: return control.readOnly ? WidgetState::Disabled : WidgetState::Normal;
    case ConditionState::Suppressed: return WidgetState::Hidden;
    case ConditionState::GrayedOut: return WidgetState::Disabled;
    default: return WidgetState::Normal;
    }
}

SettingValueType QuestionValueType(const ControlRecord& control) {
    switch (control.type) {
    case ControlType::Date: return SettingValueType::Date;
    case ControlType::Time: return SettingValueType::Time;
    case ControlType::OneOf: return SettingValueType::Choice;
    case ControlType::Checkbox: return SettingValueType::Boolean;
    case ControlType::Numeric: return NumberType(control.op);
    case ControlType::Password: return SettingValueType::Password;
    default: return SettingValueType::Text;
    }
}

WidgetOptions BuildQuestionOptions(const ControlRecord& control) {
    switch (control.type) {
    case ControlType::OneOf: {
        const QuestionOptions options = GetQuestionOptions(control);
        OptionTexts texts;
        for (const QuestionOption& option : options.items) {
            texts.items.push_back(LookupHiiString(options.handle, option.token));
        }
        return texts;
    }
    case ControlType::Numeric: return RangeOf(control.op);
    case ControlType::Password:
    case ControlType::String: return LengthLimits{GetQuestionMinimum(control.op), GetQuestionMaximum(control.op)};
    default: return {};
    }
}

SettingValue ReadQuestionSetting(const ControlRecord& control) {
    switch (control.type) {
    case ControlType::Text: return TextOf(control, GetSecondTextToken(control.op));
    case ControlType::Date:
    case ControlType::Time: return ReadDateTime(control);
    case ControlType::OneOf: return ReadChoice(control);
    case ControlType::Checkbox: return ReadQuestionValue(control).ValueOr(0) != 0;
    case ControlType::Numeric:
        return ReadSettingNumber(static_cast<int64_t>(ReadQuestionValue(control).ValueOr(0)), NumberType(control.op));
    case ControlType::String: return ReadQuestionText(control).ValueOr({});
    case ControlType::Password: return std::u16string();
    default: return {};
    }
}

std::u16string BuildPageTitlePath(const PageRecord& page, size_t levels) {
    std::u16string path = LookupHiiString(page.handle, page.titleToken);
    // Forms may be each other's parents, so the climb is bounded.
    levels = std::min(levels, Tables().pages.size());
    for (const PageRecord* above = &page; levels > 1 && !IsTopLevelPage(*above); --levels) {
        above = GetPageRecord(above->parent);
        path = LookupHiiString(above->handle, above->titleToken) + u'\\' + path;
    }
    return path;
}

bool IsTopLevelPage(const PageRecord& page) {
    const PageRecord* parent = GetPageRecord(page.parent);
    if (!parent || !parent->handle || parent == &page) return true;
    return parent->formId == form::kTabContainer && FormSetOf(*parent).guid == kMainFormSetGuid;
}

}  // namespace foyer
