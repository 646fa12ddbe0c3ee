// Drives that lock with a password.
#pragma once

namespace foyer {

// Before anything is booted: from here on the drives refuse changes to their passwords.
void FreezeDriveSecurity();

}  // namespace foyer
