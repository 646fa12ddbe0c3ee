// The three kinds of varstore op, read as one.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

bool IsVarStore(IfrOp op);

// The variable that the op declares, not yet claimed by any package list.
VariableRecord ReadVarStore(IfrOp op);

}  // namespace foyer
