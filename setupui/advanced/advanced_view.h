// The advanced view: a tab for each top-level form, under the header and beside the hardware monitor.
#pragma once

#include "setupui/model/model_node.h"

namespace foyer {

ModelNode& AdvancedRootNode();
bool IsAdvancedViewShown();

// Shows it with fresh values, on the form and the question where it was left, and makes it the return page.
void ShowAdvancedView();

// The same, on the current tab's own form and its first question: setup entered again starts there.
void EnterAdvancedView();

// F7: between the advanced view and the simplified page. Does nothing on any other page.
void ToggleSimplifiedView();

}  // namespace foyer
