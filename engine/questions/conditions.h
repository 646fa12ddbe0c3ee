// Whether a control is shown, grayed out or hidden, and the checks that guard a page and a save.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

enum class ConditionState : uint8_t { None = 0, Suppressed = 1, GrayedOut = 3, Inconsistent = 4, NoSubmit = 5 };

// Combines the conditions around the control, over the values in the cache, with its user-access mode. A condition
// that cannot be evaluated is false. Runs the question's READ and WRITE expressions first, if it has any.
ConditionState QuestionConditionState(const ControlRecord& control);

// The same for an option, or any other op, inside the control's question.
ConditionState OptionConditionState(const ControlRecord& control, IfrOp option);

// Each shows the first check that fails, of the page or of all pages, and then returns true.
bool ValidatePageConsistency(const PageRecord& page);
bool ValidateSubmit();

}  // namespace foyer
