#include "engine/expressions/operators.h"

namespace foyer {
namespace {

// The revision of the standard that the VERSION op reports: 2.3.1.
constexpr uint64_t kIfrVersion = 0x0231;

constexpr uint64_t kIntegerBits = 64;

std::optional<ExprValue> Constant(IfrOp op) {
    switch (op.Code()) {
    case EFI_IFR_TRUE_OP: return ExprValue::Boolean(true);
    case EFI_IFR_FALSE_OP: return ExprValue::Boolean(false);
    case EFI_IFR_ZERO_OP: return ExprValue::Number(0);
    case EFI_IFR_ONE_OP: return ExprValue::Number(1);
    case EFI_IFR_ONES_OP: return ExprValue::Number(UINT64_MAX);
    case EFI_IFR_UNDEFINED_OP: return ExprValue();
    case EFI_IFR_VERSION_OP: return ExprValue::Number(kIfrVersion);
    case EFI_IFR_UINT8_OP: return ExprValue::Number(op.As<EFI_IFR_UINT8>().Value);
    case EFI_IFR_UINT16_OP: return ExprValue::Number(op.As<EFI_IFR_UINT16>().Value);
    case EFI_IFR_UINT32_OP: return ExprValue::Number(op.As<EFI_IFR_UINT32>().Value);
    case EFI_IFR_UINT64_OP: return ExprValue::Number(op.As<EFI_IFR_UINT64>().Value);
    default: return std::nullopt;
    }
}

ExprValue Logic(IfrOp op, ExprStack& stack) {
    const bool right = stack.PopBoolean();
    if (op.Is(EFI_IFR_NOT_OP)) return ExprValue::Boolean(!right);
    const bool left = stack.PopBoolean();
    return ExprValue::Boolean(op.Is(EFI_IFR_AND_OP) ? left && right : left || right);
}

ExprValue Comparison(IfrOp op, ExprStack& stack) {
    const ExprValue right = stack.PopExprValue();
    const auto order = CompareExprValues(stack.PopExprValue(), right);
    if (!order) return stack.Fail(EFI_INVALID_PARAMETER);
    switch (op.Code()) {
    case EFI_IFR_EQUAL_OP: return ExprValue::Boolean(*order == 0);
    case EFI_IFR_NOT_EQUAL_OP: return ExprValue::Boolean(*order != 0);
    case EFI_IFR_GREATER_THAN_OP: return ExprValue::Boolean(*order > 0);
    case EFI_IFR_GREATER_EQUAL_OP: return ExprValue::Boolean(*order >= 0);
    case EFI_IFR_LESS_THAN_OP: return ExprValue::Boolean(*order < 0);
    default: return ExprValue::Boolean(*order <= 0);
    }
}

// Multiplying, dividing and taking the remainder use the low half of the right operand.
constexpr uint64_t kLowHalf = UINT32_MAX;

ExprValue Arithmetic(IfrOp op, ExprStack& stack) {
    const uint64_t right = stack.PopInteger();
    const uint64_t factor = right & kLowHalf;
    if (op.Is(EFI_IFR_BITWISE_NOT_OP)) return ExprValue::Number(~right);
    const uint64_t left = stack.PopInteger();
    switch (op.Code()) {
    case EFI_IFR_BITWISE_AND_OP: return ExprValue::Number(left & right);
    case EFI_IFR_BITWISE_OR_OP: return ExprValue::Number(left | right);
    case EFI_IFR_SHIFT_LEFT_OP: return ExprValue::Number(left << right % kIntegerBits);
    case EFI_IFR_SHIFT_RIGHT_OP: return ExprValue::Number(left >> right % kIntegerBits);
    case EFI_IFR_ADD_OP: return ExprValue::Number(left + right);
    case EFI_IFR_SUBTRACT_OP: return ExprValue::Number(left - right);
    case EFI_IFR_MULTIPLY_OP: return ExprValue::Number(left * factor);
    case EFI_IFR_DIVIDE_OP: return factor != 0 ? ExprValue::Number(left / factor) : ExprValue();
    default: return factor != 0 ? ExprValue::Number(left % factor) : ExprValue();
    }
}

}  // namespace

std::optional<ExprValue> ApplyNumberOp(IfrOp op, ExprStack& stack) {
    if (op.IsBetween(EFI_IFR_AND_OP, EFI_IFR_NOT_OP)) return Logic(op, stack);
    if (op.IsBetween(EFI_IFR_EQUAL_OP, EFI_IFR_LESS_EQUAL_OP)) return Comparison(op, stack);
    if (op.IsBetween(EFI_IFR_BITWISE_AND_OP, EFI_IFR_MODULO_OP)) return Arithmetic(op, stack);
    return Constant(op);
}

}  // namespace foyer
