// The rows of a form page: a prompt and a live value widget for each of the engine's controls.
#pragma once

#include "setupui/bridge/question.h"
#include "setupui/model/model_node.h"

namespace foyer {

// Appends the control's row to a Column(), and returns it. Null for checks and rules, which nobody sees.
// A change made in a row brings its neighbours up to date. The row's descriptor names the control.
ModelNode* BuildControlRow(ModelNode& list, const Ref<Question>& question);
ModelNode* BuildControlRow(ModelNode& list, const ControlRecord& control);

// One tick of the page timer, for the rows that ask to be refreshed.
void RunRefreshCountdowns(ModelNode& list);

}  // namespace foyer
