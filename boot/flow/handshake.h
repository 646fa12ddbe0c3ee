// The boot manager's call: the power-on screen, the wait for a hot key, then setup or booting.
#pragma once

#include "uefi/status.h"

namespace foyer {

// Alternates between setup and booting until something boots for good. It returns only under the one-shot boot flow,
// and from a call made while it is already running, which just opens setup.
EFI_STATUS BootFlowHandshake();

}  // namespace foyer
