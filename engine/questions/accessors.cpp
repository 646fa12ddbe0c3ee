#include "engine/questions/accessors.h"

#include "engine/expressions/expression.h"
#include "engine/forms/tables.h"
#include "engine/hii/font.h"
#include "engine/hii/strings.h"

namespace foyer {
namespace {

// In the order in which they follow a NUMERIC op's fixed part.
enum class Limit { Minimum, Maximum, Step };

EFI_IFR_STATEMENT_HEADER Statement(IfrOp op) {
    return op.As<EFI_IFR_SUBTITLE>().Statement;
}

size_t NumberWidth(IfrOp op) {
    return IfrTypeWidth(op.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_NUMERIC_SIZE);
}

uint64_t NumericLimit(IfrOp op, Limit limit) {
    if (!op.Is(EFI_IFR_NUMERIC_OP)) return 0;
    return op.Unsigned(sizeof(EFI_IFR_NUMERIC) + static_cast<size_t>(limit) * NumberWidth(op), NumberWidth(op));
}

size_t Columns(std::u16string_view text) {
    return GetStringDisplayWidth(text) / kWidthUnitsPerColumn;
}

}  // namespace

uint16_t GetQuestionPromptToken(IfrOp op) {
    return IsQuestion(op) || op.Is(EFI_IFR_RESET_BUTTON_OP) ? Statement(op).Prompt : 0;
}

uint16_t GetQuestionHelpToken(IfrOp op) {
    return IsQuestion(op) || op.Is(EFI_IFR_RESET_BUTTON_OP, EFI_IFR_TEXT_OP) ? Statement(op).Help : 0;
}

uint16_t GetTitleToken(IfrOp op) {
    switch (op.Code()) {
    case EFI_IFR_FORM_OP: return op.As<EFI_IFR_FORM>().FormTitle;
    case EFI_IFR_SUBTITLE_OP: return Statement(op).Prompt;
    case EFI_IFR_FORM_SET_OP: return op.As<EFI_IFR_FORM_SET>().FormSetTitle;
    default: return 0;
    }
}

uint16_t GetTextToken(IfrOp op) {
    return op.Is(EFI_IFR_TEXT_OP) ? Statement(op).Prompt : 0;
}

uint16_t GetSecondTextToken(IfrOp op) {
    return op.Is(EFI_IFR_TEXT_OP) ? op.As<EFI_IFR_TEXT>().TextTwo : 0;
}

uint16_t GetStatementPromptToken(IfrOp op) {
    return op.Is(EFI_IFR_SUBTITLE_OP, EFI_IFR_TEXT_OP) ? Statement(op).Prompt : GetQuestionPromptToken(op);
}

uint16_t GetResetDefaultId(IfrOp op) {
    return op.Is(EFI_IFR_RESET_BUTTON_OP) ? op.As<EFI_IFR_RESET_BUTTON>().DefaultId : 0;
}

uint16_t GetActionConfigToken(IfrOp op) {
    const bool present = op.Is(EFI_IFR_ACTION_OP) && op.Length() == sizeof(EFI_IFR_ACTION);
    return present ? op.As<EFI_IFR_ACTION>().QuestionConfig : 0;
}

uint64_t GetQuestionMinimum(IfrOp op) {
    if (op.Is(EFI_IFR_PASSWORD_OP)) return op.As<EFI_IFR_PASSWORD>().MinSize;
    if (op.Is(EFI_IFR_STRING_OP)) return op.As<EFI_IFR_STRING>().MinSize;
    return NumericLimit(op, Limit::Minimum);
}

uint64_t GetQuestionMaximum(IfrOp op) {
    if (op.Is(EFI_IFR_PASSWORD_OP)) return op.As<EFI_IFR_PASSWORD>().MaxSize;
    if (op.Is(EFI_IFR_STRING_OP)) return op.As<EFI_IFR_STRING>().MaxSize;
    return NumericLimit(op, Limit::Maximum);
}

uint64_t GetQuestionStep(IfrOp op) {
    return NumericLimit(op, Limit::Step);
}

NumberDisplay GetNumberDisplay(IfrOp op) {
    if (!op.Is(EFI_IFR_NUMERIC_OP)) return NumberDisplay::UnsignedDecimal;
    switch (op.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_DISPLAY) {
    case EFI_IFR_DISPLAY_INT_DEC: return NumberDisplay::SignedDecimal;
    case EFI_IFR_DISPLAY_UINT_HEX: return NumberDisplay::Hexadecimal;
    default: return NumberDisplay::UnsignedDecimal;
    }
}

size_t GetQuestionStorageWidth(IfrOp op) {
    switch (op.Code()) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP: return NumberWidth(op);
    case EFI_IFR_CHECKBOX_OP: return IfrTypeWidth(EFI_IFR_TYPE_BOOLEAN);
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_STRING_OP: return GetQuestionMaximum(op) * sizeof(char16_t);
    case EFI_IFR_DATE_OP: return sizeof(EFI_HII_DATE);
    case EFI_IFR_TIME_OP: return sizeof(EFI_HII_TIME);
    case EFI_IFR_ORDERED_LIST_OP: return GetMaxContainers(op) * GetOptionValueType(op).width;
    default: return 0;
    }
}

size_t GetQuestionStorageOffset(const ControlRecord& control) {
    if (control.slotOffset) return *control.slotOffset;
    const VariableRecord* variable = GetVariableRecord(control.variable);
    if (variable != nullptr && variable->nameValue) return 0;
    return QuestionHeader(control.op).VarStoreInfo.VarOffset;
}

size_t GetMaxContainers(IfrOp op) {
    return op.Is(EFI_IFR_ORDERED_LIST_OP) ? op.As<EFI_IFR_ORDERED_LIST>().MaxContainers : 0;
}

size_t ControlValueWidth(const ControlRecord& control) {
    switch (control.type) {
    case ControlType::Text: return sizeof(EFI_STRING_ID);
    case ControlType::Date: return sizeof(EFI_HII_DATE);
    case ControlType::Time: return sizeof(EFI_HII_TIME);
    case ControlType::OneOf:
    case ControlType::Checkbox:
    case ControlType::Numeric:
    case ControlType::Password:
    case ControlType::String: return GetQuestionStorageWidth(control.op);
    case ControlType::OrderedList: return GetMaxContainers(control.op);
    default: return 0;
    }
}

OptionValueType GetOptionValueType(IfrOp op) {
    const uint8_t type = op.Find(EFI_IFR_ONE_OF_OPTION_OP).As<EFI_IFR_ONE_OF_OPTION>().Type;
    if (type > EFI_IFR_TYPE_NUM_SIZE_64) return {};
    return {.type = type, .width = IfrTypeWidth(type)};
}

ClockStorage GetClockStorage(IfrOp op) {
    if (!op.Is(EFI_IFR_DATE_OP, EFI_IFR_TIME_OP)) return ClockStorage::Variable;
    // Dates and times encode it alike.
    switch (op.As<EFI_IFR_DATE>().Flags & EFI_QF_DATE_STORAGE) {
    case QF_DATE_STORAGE_NORMAL: return ClockStorage::Variable;
    case QF_DATE_STORAGE_TIME: return ClockStorage::RealTime;
    case QF_DATE_STORAGE_WAKEUP: return ClockStorage::WakeupTimer;
    default: return ClockStorage::Unknown;
    }
}

ControlType ClassifyCheckbox(IfrOp op) {
    for (const IfrOp inner : op.Scope()) {
        if (inner.Is(EFI_IFR_GUID_OP) && inner.As<EFI_IFR_GUID>().Guid == kCheckboxExtensionGuid) {
            return ControlType::ExtendedCheckbox;
        }
    }
    return ControlType::Checkbox;
}

std::optional<uint16_t> GetSuppressIfValue(IfrOp suppressIf) {
    for (const IfrOp op : ExpressionOf(suppressIf)) {
        if (op.Is(EFI_IFR_EQ_ID_VAL_OP)) return uint16_t{op.As<EFI_IFR_EQ_ID_VAL>().Value};
    }
    return std::nullopt;
}

std::optional<uint16_t> FindSuppressIfValue(const ControlRecord& control) {
    for (IfrOp op = control.op.Parent(); op; op = op.Parent()) {
        if (op.Is(EFI_IFR_SUPPRESS_IF_OP)) return GetSuppressIfValue(op);
    }
    return std::nullopt;
}

size_t StringTokenWidth(EFI_HII_HANDLE handle, uint16_t token) {
    return Columns(LookupHiiString(handle, token));
}

size_t MultiLineStringWidth(EFI_HII_HANDLE handle, uint16_t token) {
    constexpr std::u16string_view kLineEnd = u"\r\n";
    const std::u16string text = LookupHiiString(handle, token);
    size_t widest = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(kLineEnd, start), text.size());
        widest = std::max(widest, Columns(std::u16string_view(text).substr(start, end - start)));
        start = end + kLineEnd.size();
    }
    return widest;
}

}  // namespace foyer
