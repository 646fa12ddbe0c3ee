#include "engine/expressions/evaluator.h"

#include "engine/expressions/expression.h"
#include "engine/expressions/operands.h"
#include "engine/expressions/operators.h"
#include "engine/forms/tables.h"

namespace foyer {
namespace {

// Rules and maps nest, and rules can refer to each other in a circle or in an ever wider fan.
constexpr int kMaxNesting = 8;
constexpr size_t kMaxSteps = 10000;

// The two differ only in CONDITIONAL: a true condition chooses the last operand in a form's expression, as the
// standard says, and the middle one in a storage expression.
enum class Dialect { Form, Storage };

IfrOp::Range Alone(IfrOp op) {
    return {op, op.NextSibling(), &IfrOp::Next};
}

class Evaluator {
public:
    Evaluator(const ControlRecord& control, Dialect dialect) : control_(control), dialect_(dialect) {}

    Result<ExprValue> Evaluate(IfrOp::Range expression) {
        if (nesting_ == kMaxNesting) return Error(EFI_OUT_OF_RESOURCES);
        ++nesting_;
        ExprStack stack;
        const IfrOp end = *expression.end();
        // A MAP's scope holds its pairs, which are not simply run. Any other scope only groups.
        for (IfrOp op = *expression.begin(); op != end && !EFI_ERROR(stack.Status());
             op = op.Is(EFI_IFR_MAP_OP) ? op.NextSibling() : op.Next()) {
            if (!op.Is(EFI_IFR_END_OP)) stack.PushExprValue(Apply(op, stack));
        }
        --nesting_;
        ExprValue result = stack.PopExprValue();
        RETURN_IF_ERROR(stack.Status());
        if (stack.Size() != 0) return Error(EFI_INVALID_PARAMETER);
        return result;
    }

private:
    ExprValue Apply(IfrOp op, ExprStack& stack) {
        if (++steps_ > kMaxSteps) return stack.Fail(EFI_OUT_OF_RESOURCES);
        return dialect_ == Dialect::Storage ? EvalStorageOp(op, stack) : EvalFormOp(op, stack);
    }

    // Every op of a form's expression has its meaning here too: one that was passed over would leave a wrong value to
    // be written to storage.
    ExprValue EvalStorageOp(IfrOp op, ExprStack& stack) {
        // An undefined step leaves the whole expression without a value, so nothing is written.
        if (op.Is(EFI_IFR_UNDEFINED_OP)) return stack.Fail(EFI_ABORTED);
        if (!op.Is(EFI_IFR_CONDITIONAL_OP)) return EvalFormOp(op, stack);
        ExprValue otherwise = stack.PopExprValue();
        ExprValue chosen = stack.PopExprValue();
        return static_cast<uint8_t>(stack.PopInteger()) != 0 ? chosen : otherwise;
    }

    ExprValue EvalFormOp(IfrOp op, ExprStack& stack) {
        switch (op.Code()) {
        case EFI_IFR_DUP_OP: return Duplicate(stack);
        case EFI_IFR_CONDITIONAL_OP: return Choose(stack);
        case EFI_IFR_MAP_OP: return Map(op, stack);
        case EFI_IFR_RULE_REF_OP: return Rule(op.As<EFI_IFR_RULE_REF>().RuleId, stack);
        default: break;
        }
        auto result = ApplyNumberOp(op, stack);
        if (!result) result = ApplyReferenceOp(op, stack, control_);
        if (!result) result = ApplyTextOp(op, stack);
        return result ? std::move(*result) : stack.Fail(EFI_UNSUPPORTED);
    }

    ExprValue Nested(IfrOp::Range expression, ExprStack& stack) {
        auto result = Evaluate(expression);
        return result ? std::move(*result) : stack.Fail(result.Status());
    }

    static ExprValue Duplicate(ExprStack& stack) {
        ExprValue value = stack.PopExprValue();
        stack.PushExprValue(value);
        return value;
    }

    static ExprValue Choose(ExprStack& stack) {
        ExprValue last = stack.PopExprValue();
        ExprValue middle = stack.PopExprValue();
        return stack.PopBoolean() ? last : middle;
    }

    // The scope holds pairs of expressions: a value to match, and the result for it.
    ExprValue Map(IfrOp map, ExprStack& stack) {
        const ExprValue key = stack.PopExprValue();
        if (!map.HasScope()) return {};
        for (IfrOp match = map.Next(); match != map.Last() && !EFI_ERROR(stack.Status());) {
            const IfrOp result = match.NextSibling();
            if (result == map.Last()) return stack.Fail(EFI_INVALID_PARAMETER);
            if (CompareExprValues(key, Nested(Alone(match), stack)) == 0) return Nested(Alone(result), stack);
            match = result.NextSibling();
        }
        return {};
    }

    ExprValue Rule(uint8_t id, ExprStack& stack) {
        const PageRecord* page = GetPageRecord(control_.page);
        if (page == nullptr) return {};
        for (const ControlRecord& rule : page->controls) {
            if (rule.type == ControlType::Rule && rule.questionId == id) return Nested(ExpressionOf(rule.op), stack);
        }
        return {};
    }

    const ControlRecord& control_;
    Dialect dialect_;
    int nesting_ = 0;
    size_t steps_ = 0;
};

}  // namespace

Result<ExprValue> EvaluateIfrExpression(IfrOp owner, const ControlRecord& control) {
    // Only conditions, checks and VALUE ops own an expression here; anything else has no value.
    if (!IsCondition(owner) && !IsCheck(owner) && !owner.Is(EFI_IFR_VALUE_OP)) return ExprValue();
    return Evaluator(control, Dialect::Form).Evaluate(ExpressionOf(owner));
}

// A step that cannot be done, or a value left over, leaves the whole expression without a value rather than passing
// over the step: what the rest would make of it is not what the form meant to store.
ExprValue EvaluateStorageExpression(IfrOp owner, const ControlRecord& control) {
    return Evaluator(control, Dialect::Storage).Evaluate(ExpressionOf(owner)).ValueOr({});
}

}  // namespace foyer
