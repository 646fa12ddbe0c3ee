// The board's diagnostic display: each status code becomes a line "status <type> <value>" of the log.
#pragma once

#include "uefi/status.h"

namespace foyer::board {

EFI_STATUS InstallStatusCodeLog();

}  // namespace foyer::board
