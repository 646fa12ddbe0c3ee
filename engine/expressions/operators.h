// The ops that need nothing but the stack. Each function pops its op's operands and returns the result, or nothing if
// the op is not one of its kind.
#pragma once

#include "engine/expressions/value.h"
#include "engine/forms/ifr_op.h"

namespace foyer {

// Constants, logic, comparisons and arithmetic.
std::optional<ExprValue> ApplyNumberOp(IfrOp op, ExprStack& stack);

// Operations on texts, and conversions between the types.
std::optional<ExprValue> ApplyTextOp(IfrOp op, ExprStack& stack);

}  // namespace foyer
