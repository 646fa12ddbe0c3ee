// The way into the main pages. EnterGraphicalSetup() and SignalSetupEntry() are in boot/ports.h.
#pragma once

#include "engine/variables/cache.h"
#include "uefi/guid.h"

namespace foyer {

// Readies the engine the first time, and shows the advanced view or the simplified page.
EFI_STATUS EnterMainSetupPage();

// Every variable as it was when the main pages were first entered.
VariableCache& VariableSnapshot();

// Another driver's second form set, whose form 0 only its go-to controls lead to.
inline constexpr EFI_GUID kPartnerHelperFormSetGuid = "5D3A8E24-91C6-4B7F-8E05-2A6F1C9B7D48"_guid;

// A member of HookAdjustSetupPages: puts the main form set's tabs at the top, and the helper forms out of the lists.
void AdjustTopLevelPages();

}  // namespace foyer
