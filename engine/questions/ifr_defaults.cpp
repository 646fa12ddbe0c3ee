#include "engine/questions/ifr_defaults.h"

#include "engine/expressions/evaluator.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/questions/accessors.h"
#include "engine/variables/cache.h"

namespace foyer {
namespace {

using Value = std::vector<uint8_t>;

// The longest ordered list. Only a password can be wider, and a few bytes of forms must not cost that much memory.
constexpr size_t kMaxDefaultWidth = UINT8_MAX * sizeof(uint64_t);
constexpr size_t kMaxDefaultEntries = UINT8_MAX;

// A reset to this store also renews the standard defaults that come from expressions.
constexpr uint16_t kRenewingDefaultsId = 1;

Value Fitted(Bytes bytes, size_t width) {
    Value value(width);
    CopyBytes(value, bytes);
    return value;
}

// The typed value that follows an op's fixed part. Empty for a type that has none.
Value ConvertIfrValue(uint8_t type, Bytes value) {
    return Fitted(value, type == EFI_IFR_TYPE_BUFFER ? value.size() : IfrTypeWidth(type));
}

// The op that starts the expression in a DEFAULT's scope.
IfrOp ValueOpOf(IfrOp defaultOp) {
    return defaultOp.HasScope() && defaultOp.Next().Is(EFI_IFR_VALUE_OP) ? defaultOp.Next() : IfrOp();
}

// A string's default names a string of the form's package, whose characters the storage holds.
Value StringDefault(const ControlRecord& control, Bytes value) {
    const std::u16string text = LookupHiiString(control.handle, LoadAt<uint16_t>(value).value_or(0));
    return Fitted(AsBytes(text), (text.size() + 1) * sizeof(char16_t));
}

// An expression that begins with a constant has that as its default in the tables; one that goes on is also evaluated.
Value ReadDefaultOp(IfrOp op, ControlRecord& control) {
    const IfrOp valueOp = ValueOpOf(op);
    if (!valueOp) {
        const uint8_t type = op.As<EFI_IFR_DEFAULT>().Type;
        const Bytes value = op.Tail(sizeof(EFI_IFR_DEFAULT));
        return type == EFI_IFR_TYPE_STRING ? StringDefault(control, value) : ConvertIfrValue(type, value);
    }
    const IfrOp first = valueOp.Next();
    const bool constant = first.Is(EFI_IFR_UINT8_OP, EFI_IFR_UINT16_OP, EFI_IFR_UINT32_OP, EFI_IFR_UINT64_OP);
    control.defaultFromExpression |= !constant || first.Next() != valueOp.Last();
    if (!constant) return {};
    return ConvertIfrValue(first.Code() - EFI_IFR_UINT8_OP, first.Tail(sizeof(EFI_IFR_OP_HEADER)));
}

void AddDefaultEntry(IfrOp op, ControlRecord& control) {
    DefaultEntry entry = {.storeId = op.As<EFI_IFR_DEFAULT>().DefaultId, .value = ReadDefaultOp(op, control)};
    if (entry.value.empty() || control.defaults.size() == kMaxDefaultEntries) return;
    if (entry.storeId == kStandardDefaultsId) control.standardDefault = entry.value;
    if (entry.storeId == kManufacturingDefaultsId) control.manufacturingDefault = entry.value;
    control.defaults.push_back(std::move(entry));
}

void ReadOptionFlags(IfrOp op, ControlRecord& control) {
    const auto option = op.As<EFI_IFR_ONE_OF_OPTION>();
    // One element is no default for a whole list.
    if (control.type == ControlType::OrderedList && option.Type != EFI_IFR_TYPE_BUFFER) return;
    const Bytes value = op.Tail(sizeof option);
    if (option.Flags & EFI_IFR_OPTION_DEFAULT) control.standardDefault = ConvertIfrValue(option.Type, value);
    if (option.Flags & EFI_IFR_OPTION_DEFAULT_MFG) control.manufacturingDefault = ConvertIfrValue(option.Type, value);
}

void ReadCheckboxFlags(ControlRecord& control) {
    const uint8_t flags = control.op.As<EFI_IFR_CHECKBOX>().Flags;
    if (flags & EFI_IFR_CHECKBOX_DEFAULT) control.standardDefault = {true};
    if (flags & EFI_IFR_CHECKBOX_DEFAULT_MFG) control.manufacturingDefault = {true};
}

}  // namespace

void ReadIfrDefaults(ControlRecord& control) {
    if (control.op.Is(EFI_IFR_CHECKBOX_OP)) ReadCheckboxFlags(control);
    for (const IfrOp op : control.op.Scope()) {
        if (op.Is(EFI_IFR_ONE_OF_OPTION_OP)) ReadOptionFlags(op, control);
        if (op.Is(EFI_IFR_DEFAULT_OP)) AddDefaultEntry(op, control);
    }
    FitDefaultsToStorage(control);
}

void FitDefaultsToStorage(ControlRecord& control) {
    // A go-to control has no storage; its default is where it leads.
    if (control.type == ControlType::Submenu) return;
    const size_t width = GetQuestionStorageWidth(control.op);
    if (width == 0 || width > kMaxDefaultWidth) {
        control.standardDefault.clear();
        control.manufacturingDefault.clear();
        control.defaults.clear();
        return;
    }
    const auto fit = [width](Value& value) { value = Fitted(value, width); };
    for (DefaultEntry& entry : control.defaults) fit(entry.value);
    if (control.standardDefault.empty() && control.manufacturingDefault.empty()) return;
    fit(control.standardDefault);
    fit(control.manufacturingDefault);
}

Value EvaluateDefaultExpression(const ControlRecord& control) {
    const size_t width = GetQuestionStorageWidth(control.op);
    for (const IfrOp op : control.op.Scope()) {
        if (!op.Is(EFI_IFR_DEFAULT_OP) || !ValueOpOf(op)) continue;
        const ExprValue value = EvaluateIfrExpression(ValueOpOf(op), control).ValueOr({});
        if (const std::u16string* text = value.AsText()) return Fitted(AsBytes(*text), width);
        const auto integer = value.AsInteger();
        return integer ? Fitted(AsBytes(*integer), width) : Value();
    }
    return {};
}

EFI_STATUS ApplyDefaultStoreToPage(const ControlRecord& control, uint16_t defaultId) {
    const PageRecord* page = GetPageRecord(control.page);
    if (page == nullptr || page->handle == nullptr) return EFI_UNSUPPORTED;
    EFI_STATUS result = EFI_SUCCESS;
    for (const ControlRecord& question : page->controls) {
        if (question.variable == kNoVariable) continue;
        const size_t offset = GetQuestionStorageOffset(question);
        const auto write = [&](Bytes value) {
            const EFI_STATUS status = WriteVariableCache(question.variable, offset, value);
            if (EFI_ERROR(status)) result = status;
        };
        for (const DefaultEntry& entry : question.defaults) {
            if (entry.storeId == defaultId && !entry.value.empty()) write(entry.value);
        }
        const Value computed = question.defaultFromExpression ? EvaluateDefaultExpression(question) : Value();
        if (computed.empty()) continue;
        write(computed);
        if (defaultId == kRenewingDefaultsId) StandardDefaults().Write(question.variable, offset, computed);
    }
    return result;
}

}  // namespace foyer
