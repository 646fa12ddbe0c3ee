// The way into the main pages. EnterGraphicalSetup() and SignalSetupEntry() are in boot/ports.h.
#pragma once

#include "engine/variables/cache.h"

namespace foyer {

// Readies the engine the first time, and shows the advanced view or the simplified page.
EFI_STATUS EnterMainSetupPage();

// Every variable as it was when the main pages were first entered.
VariableCache& VariableSnapshot();

// A member of HookAdjustSetupPages: puts the main form set's tabs at the top, and its helper forms out of the lists.
void AdjustTopLevelPages();

}  // namespace foyer
