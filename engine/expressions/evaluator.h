// Evaluates the expressions of the forms on behalf of a control, which is the THIS of the expression.
#pragma once

#include "engine/expressions/value.h"
#include "engine/forms/records.h"

namespace foyer {

// The expression of a condition, a check or a VALUE op; for any other op, the undefined value. EFI_ACCESS_DENIED if an
// operand is missing, EFI_INVALID_PARAMETER if one is left over; that or EFI_UNSUPPORTED if one has the wrong type.
Result<ExprValue> EvaluateIfrExpression(IfrOp owner, const ControlRecord& control);

// The expression of a READ, WRITE or VALUE op of a question that keeps its value through expressions.
// Undefined if it fails.
ExprValue EvaluateStorageExpression(IfrOp owner, const ControlRecord& control);

}  // namespace foyer
