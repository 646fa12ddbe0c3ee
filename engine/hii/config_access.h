// A configuration-access protocol that serves every request from the UEFI variable which the request names.
// The driver does not install it; it is there for a form set that needs no code of its own.
#pragma once

#include "uefi/hii.h"

namespace foyer {

EFI_HII_CONFIG_ACCESS_PROTOCOL& SetupHiiConfigAccess();

}  // namespace foyer
