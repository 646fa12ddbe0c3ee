// Where an expression lies among the ops.
#pragma once

#include "engine/forms/ifr_op.h"

namespace foyer {

// The ops of the expression that follows `owner`: a condition, a check, a rule, or a VALUE, READ or WRITE op.
// An expression whose first op opens a scope ends with that scope; any other ends before the first op that is no
// operator or operand. Scopes inside it are always whole.
IfrOp::Range ExpressionOf(IfrOp owner);

}  // namespace foyer
