// The platform's HII protocols. The driver does not start without all four; each accessor is null while its protocol
// is absent, and its callers fail as when the protocol answers with an error.
#pragma once

#include "uefi/hii.h"

namespace foyer {

// Remembers each one found, and looks again for the others.
EFI_STATUS LocateHiiProtocols();

EFI_HII_FONT_PROTOCOL* HiiFont();
EFI_HII_DATABASE_PROTOCOL* HiiDatabase();
EFI_HII_STRING_PROTOCOL* HiiString();
EFI_HII_CONFIG_ROUTING_PROTOCOL* HiiConfigRouting();

}  // namespace foyer
