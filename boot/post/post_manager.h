// The protocols through which the platform and other drivers reach the power-on screen.
#pragma once

#include "foyer/logo.h"
#include "foyer/post_manager.h"
#include "foyer/post_override.h"

namespace foyer {

// The tables that the driver's entry installs. The graphical setup replaces services of the first while it runs.
PostManagerProtocol& PostManager();
LogoInvalidateProtocol& LogoInvalidate();

// The driver that draws boxes and prompts in our place, told the engine's state and ready for a call; or null.
PostManagerOverrideProtocol* ConnectPostManagerOverride();

}  // namespace foyer
