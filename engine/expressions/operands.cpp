#include "engine/expressions/operands.h"

#include "base/byte_reader.h"
#include "engine/forms/references.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"

namespace foyer {
namespace {

// A question that does not exist counts as 0.
uint64_t IntegerOf(const ControlRecord* question, ExprStack& stack) {
    if (question == nullptr) return 0;
    const auto value = ReadQuestionValue(*question);
    if (!value) stack.Fail(value.Status());
    return value.ValueOr(0);
}

ExprValue ValueOf(const ControlRecord* question, ExprStack& stack) {
    const uint64_t value = IntegerOf(question, stack);
    const bool isCheckbox = question != nullptr && question->op.Is(EFI_IFR_CHECKBOX_OP);
    return isCheckbox ? ExprValue::Boolean(value != 0) : ExprValue::Number(value);
}

// A check follows the question that it belongs to, with only other checks between them.
const ControlRecord* QuestionOfCheck(const ControlRecord& check) {
    const ControlRecord* question = nullptr;
    const PageRecord* page = GetPageRecord(check.page);
    if (page == nullptr) return nullptr;
    for (const ControlRecord& control : page->controls) {
        if (control.check == check.check) break;
        if (!control.check) question = &control;
    }
    return question;
}

// Only to its own checks does a string question give its text. One that is still empty is not checked.
ExprValue This(const ControlRecord& control, ExprStack& stack) {
    if (!control.check) return ValueOf(IsQuestion(control.op) ? &control : nullptr, stack);
    const ControlRecord* question = QuestionOfCheck(control);
    if (question == nullptr || question->type != ControlType::String) return ValueOf(question, stack);
    auto text = ReadQuestionText(*question);
    if (!text) return stack.Fail(text.Status());
    return text->empty() ? stack.Fail(EFI_NOT_STARTED) : ExprValue::Text(std::move(*text));
}

ExprValue IsInList(IfrOp op, ExprStack& stack, const ControlRecord& control) {
    const auto list = op.As<EFI_IFR_EQ_ID_VAL_LIST>();
    // Unlike EQ_ID_VAL, a list compares only the low 16 bits of the question's value.
    const auto value = static_cast<uint16_t>(IntegerOf(FindQuestion(control.page, list.QuestionId), stack));
    ByteReader values(op.Tail(sizeof list));
    for (size_t i = 0; i < list.ListLength; ++i) {
        if (values.U16() == value) return ExprValue::Boolean(true);
    }
    return ExprValue::Boolean(false);
}

// A question of the form set with the op's GUID, else of the one with its device path, else of the control's own.
ExprValue ForeignQuestion(IfrOp op, ExprStack& stack, const ControlRecord& control) {
    const uint16_t id = stack.PopId();
    const auto ref = op.As<EFI_IFR_QUESTION_REF3_3>();
    const PageRecord* page = ref.Guid != EFI_GUID{} ? FindPageByFormSetGuid(ref.Guid) : nullptr;
    if (page == nullptr && ref.DevicePath != 0) {
        const std::u16string path = LookupHiiString(control.handle, ref.DevicePath);
        const auto pages = FindTopPagesByDevicePath(path);
        if (path.empty() || pages.size() > 1) return {};
        if (!pages.empty()) page = pages.front();
    }
    return ValueOf(FindQuestion(page != nullptr ? page->number : control.page, id), stack);
}

struct Location {
    uint32_t variable;
    size_t offset;
};

std::optional<Location> Locate(const EFI_IFR_GET& access, const ControlRecord& control) {
    const auto first = FindVariableByVarStoreId(access.VarStoreId, control);
    if (!first) return std::nullopt;
    if (!GetVariableRecord(*first)->nameValue) return Location{*first, access.VarStoreInfo.VarOffset};
    for (uint32_t number = *first; const VariableRecord* record = GetVariableRecord(number); ++number) {
        const bool sameStore = record->handle == control.handle && record->varStoreId == access.VarStoreId;
        if (sameStore && record->varStoreInfo == access.VarStoreInfo.VarName) return Location{number, 0};
    }
    return std::nullopt;
}

// GET and SET. A SET gives back the value that it has stored.
ExprValue AccessVarStore(IfrOp op, ExprStack& stack, const ControlRecord& control) {
    const auto access = op.As<EFI_IFR_GET>();
    const auto location = Locate(access, control);
    if (!location) return stack.Fail(EFI_NOT_FOUND);
    uint64_t integer = 0;
    const MutableBytes bytes =
        AsMutableBytes(integer).first(std::min(IfrTypeWidth(access.VarStoreType), sizeof integer));
    const size_t size = GetVariableRecord(location->variable)->size;
    if (size != 0 && location->offset + bytes.size() > size) return stack.Fail(EFI_INVALID_PARAMETER);

    if (op.Is(EFI_IFR_GET_OP)) {
        const EFI_STATUS status = ReadVariableCache(location->variable, location->offset, bytes);
        if (EFI_ERROR(status)) return stack.Fail(status);
        return access.VarStoreType == EFI_IFR_TYPE_BOOLEAN ? ExprValue::Boolean(integer != 0)
                                                           : ExprValue::Number(integer);
    }
    ExprValue value = stack.PopExprValue();
    // A text is held here, not made a string token, so it has no bytes that could be stored.
    if (!value.AsInteger()) return {};
    integer = *value.AsInteger();
    const EFI_STATUS status = WriteVariableCache(location->variable, location->offset, bytes);
    return EFI_ERROR(status) ? stack.Fail(status) : value;
}

}  // namespace

std::optional<ExprValue> ApplyReferenceOp(IfrOp op, ExprStack& stack, const ControlRecord& control) {
    const auto question = [&](uint16_t id) { return FindQuestion(control.page, id); };
    switch (op.Code()) {
    case EFI_IFR_EQ_ID_VAL_OP: {
        const auto test = op.As<EFI_IFR_EQ_ID_VAL>();
        return ExprValue::Boolean(IntegerOf(question(test.QuestionId), stack) == test.Value);
    }
    case EFI_IFR_EQ_ID_ID_OP: {
        const auto test = op.As<EFI_IFR_EQ_ID_ID>();
        const uint64_t first = IntegerOf(question(test.QuestionId1), stack);
        return ExprValue::Boolean(first == IntegerOf(question(test.QuestionId2), stack));
    }
    case EFI_IFR_EQ_ID_VAL_LIST_OP: return IsInList(op, stack, control);
    case EFI_IFR_QUESTION_REF1_OP: return ValueOf(question(op.As<EFI_IFR_QUESTION_REF1>().QuestionId), stack);
    case EFI_IFR_QUESTION_REF2_OP: return ValueOf(question(stack.PopId()), stack);
    case EFI_IFR_QUESTION_REF3_OP: return ForeignQuestion(op, stack, control);
    case EFI_IFR_THIS_OP: return This(control, stack);
    case EFI_IFR_GET_OP:
    case EFI_IFR_SET_OP: return AccessVarStore(op, stack, control);
    case EFI_IFR_STRING_REF1_OP:
        return ExprValue::Text(LookupHiiString(control.handle, op.As<EFI_IFR_STRING_REF1>().StringId));
    case EFI_IFR_STRING_REF2_OP: return ExprValue::Text(LookupHiiString(control.handle, stack.PopId()));
    default: return std::nullopt;
    }
}

}  // namespace foyer
