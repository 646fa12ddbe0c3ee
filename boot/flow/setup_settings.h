// The board's "Setup" as setup itself holds it: the copy that the next save writes.
#pragma once

#include "foyer/setup_variable.h"

namespace foyer {

// Through the setup service, so only while setup runs; null otherwise.
SetupVariable* SetupSettingsInSetup();

}  // namespace foyer
