// The ops that reach outside the expression: to questions, varstores and strings.
#pragma once

#include "engine/expressions/value.h"
#include "engine/forms/records.h"

namespace foyer {

// Pops the op's operands and returns its result, or nothing if the op is not one of these. Questions and strings are
// those of the control's form set; values are the current cache's, so they include what has not been saved yet.
std::optional<ExprValue> ApplyReferenceOp(IfrOp op, ExprStack& stack, const ControlRecord& control);

}  // namespace foyer
