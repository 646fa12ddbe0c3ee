// The board's members of the power-on and setup hook points.
#pragma once

namespace foyer {

// At the power-on logo: resets the system when another driver has asked for it. Does not return then.
void ResetRequestHook();

// Just before the reset that ends setup: clears the board's "setup ran" flag in extended CMOS.
void ClearCmosFlagHook();

}  // namespace foyer
