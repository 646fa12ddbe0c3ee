// The internet update, which the flash update page opens.
#pragma once

namespace foyer {

// True when the network stack is on; otherwise it may ask to turn it on and restart.
bool EnsureNetworkStackEnabled();
void OpenInternetUpdate();

}  // namespace foyer
