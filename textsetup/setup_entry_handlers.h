// Once the graphical setup has been entered, the text mode leaves dates and numbers to it: neither is drawn any more,
// a number takes no keys, and a date changes only by '+' and '-'.
#pragma once

namespace foyer {

// A member of HookAdjustSetupPages.
void InstallTextDateTimeHandlers();

bool TextDateTimeHandlersInstalled();

}  // namespace foyer
