// The front page, whose five tiles the user may reorder.
#pragma once

#include "uefi/status.h"

namespace foyer {

// Also makes it the page that dialogs return to.
void ShowFrontPage();

// Writes "FPLayoutOrder".
EFI_STATUS SaveFrontPageOrder();

}  // namespace foyer
