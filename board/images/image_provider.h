// The board's image provider: serves the pictures of a package, which is a firmware file named by the package's GUID.
#pragma once

#include "uefi/status.h"

namespace foyer::board {

EFI_STATUS InstallImageProvider();

}  // namespace foyer::board
