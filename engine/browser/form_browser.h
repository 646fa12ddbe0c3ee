// The form-browser protocol, through which other drivers show their forms and reach the values being edited.
#pragma once

#include "base/bytes.h"
#include "uefi/hii.h"

namespace foyer {

const EFI_FORM_BROWSER2_PROTOCOL& FormBrowser();

// Hands a buffer to the installed form browser as its copy of a variable. Works only during a driver's callback.
EFI_STATUS SetBrowserData(Bytes data, const EFI_GUID& vendor, const char16_t* name);

}  // namespace foyer
