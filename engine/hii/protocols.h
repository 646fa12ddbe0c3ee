// The platform's HII protocols. The driver does not start without all four, so they can be used unchecked.
#pragma once

#include "uefi/hii.h"

namespace foyer {

EFI_STATUS LocateHiiProtocols();

EFI_HII_FONT_PROTOCOL& HiiFont();
EFI_HII_DATABASE_PROTOCOL& HiiDatabase();
EFI_HII_STRING_PROTOCOL& HiiString();
EFI_HII_CONFIG_ROUTING_PROTOCOL& HiiConfigRouting();

}  // namespace foyer
