// The platform's hash service, which the front end asks for the digests of the certificates in the key databases.
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallHashService();

}  // namespace foyer::board
