// Our side of foyer/setup_service.h.
#pragma once

namespace foyer {

// A member of HookSetupStart. The protocol stays installed when setup ends.
void InstallSetupServices();

}  // namespace foyer
