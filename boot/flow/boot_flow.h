// Boot flows: numbered recipes by which hot keys and other drivers change what the hand-shake does.
// The flow in force is "TPMBootFlow" when that is set, else "BootFlow".
#pragma once

namespace foyer {

enum class FlowStart {
    Wait,
    SkipWait,
    StayInSetup,
};

// Runs the flow's handler, shows its message, and asks for setup when it has a start page.
FlowStart ApplyBootFlow();

// After everything has failed to boot. Tries the removable media if the flow says so, and tells whether to start over.
bool BootFlowFallback();

}  // namespace foyer
