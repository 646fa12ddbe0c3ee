// Drives that lock with a password.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foyer {

// Before anything is booted: from here on the drives refuse changes to their passwords.
void FreezeDriveSecurity();

// Brings the drive's record up to date. Gives its name as a token of the driver's strings, or 0 without such a drive.
uint16_t UpdateIdeSecDevVariable(size_t drive);

// Makes it the current drive, and puts its status into the cached drive-security variable.
void LoadDriveSecurityStatus(size_t drive);

}  // namespace foyer
