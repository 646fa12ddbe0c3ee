// The deeds that the board's forms can ask of setup. Most ask the user first.
#pragma once

#include "boot/ports.h"

namespace foyer {

// RunQuickAction() is in boot/ports.h, and three more of these are in engine/ports.h.
void ConfirmLoadPreviousValues();
void ConfirmLoadOptimizedDefaults();

}  // namespace foyer
