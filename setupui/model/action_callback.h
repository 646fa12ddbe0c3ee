// The one function to which every node's widget reports.
#pragma once

#include "gui/widgets/widget_event.h"

namespace foyer {

// Runs the node's handler of the event. What no handler takes gets the behaviour that all pages share: tooltips, Escape
// closing the page, and the hot keys.
void PageModelActionCallback(void* node, WidgetAction& action);

}  // namespace foyer
