#include "engine/questions/special_control.h"

#include "engine/forms/setup_section.h"
#include "engine/forms/tables.h"

namespace foyer {
namespace {

// The comparison with which a SUPPRESS_IF or a GRAY_OUT_IF begins; none if it begins otherwise.
IfrOp FindConditionCompare(IfrOp condition) {
    if (!condition.Is(EFI_IFR_SUPPRESS_IF_OP, EFI_IFR_GRAY_OUT_IF_OP)) return {};
    IfrOp op = condition.Next();
    if (op.Is(EFI_IFR_NOT_OP)) op = op.Next();
    return op.Is(EFI_IFR_EQ_ID_VAL_OP, EFI_IFR_EQ_ID_VAL_LIST_OP) ? op : IfrOp();
}

// The variable of the question that the condition tests; kNoVariable when it tests none.
uint32_t FindConditionQuestionVariable(IfrOp condition, const ControlRecord& control) {
    const IfrOp compare = FindConditionCompare(condition);
    const ControlRecord* question =
        compare ? FindQuestion(control.page, compare.As<EFI_IFR_EQ_ID_VAL>().QuestionId) : nullptr;
    return question != nullptr ? question->variable : kNoVariable;
}

std::optional<ConditionValue> ReadMark(IfrOp condition, const ControlRecord& control) {
    const uint32_t tested = FindConditionQuestionVariable(condition, control);
    const VariableRecord* variable = GetVariableRecord(tested);
    if (variable == nullptr) return std::nullopt;
    const IfrOp compare = FindConditionCompare(condition);
    const auto& specials = StoredForms().specialControls;
    const auto special = std::ranges::find(specials, variable->guid, &SpecialControlRecord::guid);
    if (special == specials.end()) return std::nullopt;
    return ConditionValue{.value = compare.As<uint16_t>(ComparedValueOffset(compare)),
                          .record = &*special,
                          .variable = tested,
                          .compare = compare};
}

}  // namespace

size_t ComparedValueOffset(IfrOp compare) {
    return compare.Is(EFI_IFR_EQ_ID_VAL_OP) ? offsetof(EFI_IFR_EQ_ID_VAL, Value) : sizeof(EFI_IFR_EQ_ID_VAL_LIST);
}

ConditionValue GetConditionValue(const ControlRecord& control) {
    ConditionValue outermost;
    for (IfrOp op = control.op.Parent(); op && (op == control.condition || control.condition.Encloses(op));
         op = op.Parent()) {
        outermost = ReadMark(op, control).value_or(outermost);
    }
    return outermost;
}

}  // namespace foyer
