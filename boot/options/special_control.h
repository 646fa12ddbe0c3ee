// Carrying out a special sub-menu's deed in the text-mode setup.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// True when the control was a deed, even one that had to be refused. False when its destination is to be shown.
bool HandleSpecialControl(ControlRecord& control);

}  // namespace foyer
