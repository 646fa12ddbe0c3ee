// Names boot options after the drive and the board's connector.
#pragma once

namespace foyer {

// A member of HookEnterSetup. Changes the records only, never the variables.
void RenameBootOptionsByPort();

}  // namespace foyer
