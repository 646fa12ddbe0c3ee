// What a driver's callback may ask of the browser: to reset, save or exit, or to submit or discard the shown form.
#pragma once

#include "uefi/hii.h"

namespace foyer {

// When a submit fails, the user is told and the form is not left.
EFI_STATUS ApplyActionRequest(EFI_BROWSER_ACTION_REQUEST request);

// Store, or take back from storage, the questions of the page and of all pages that it leads to.
EFI_STATUS SubmitPage(uint16_t page);
EFI_STATUS DiscardPage(uint16_t page);

// Whether a callback has asked for a reset since the last call.
bool TakeResetRequest();

}  // namespace foyer
