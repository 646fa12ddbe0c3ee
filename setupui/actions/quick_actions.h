// The deeds that the board's forms can ask of setup.
#pragma once

#include "foyer/quick_action.h"

namespace foyer {

void RunQuickAction(QuickAction action);

}  // namespace foyer
