// Drives that lock with a password.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/forms/records.h"

namespace foyer {

struct AtaSecurityDevice;

// At the power-on password stage: asks for the password of each locked drive, now and as drives come. Answers false,
// since it is no password prompt of its own.
bool RegisterDriveSecurityNotify();

// EFI_ACCESS_DENIED when the drive refuses the text.
EFI_STATUS UnlockDrive(std::u16string_view text, AtaSecurityDevice& record, bool user);

// An empty text clears the password with the one that unlocked the drive. An error when the drive is locked or refuses.
EFI_STATUS SetDrivePassword(size_t drive, std::u16string_view text, bool user);

// Before anything is booted: from here on the drives refuse changes to their passwords.
void FreezeDriveSecurity();

// Brings the drive's record up to date. Gives its name as a token of the driver's strings, or 0 without such a drive.
uint16_t UpdateIdeSecDevVariable(size_t drive);

// Makes it the current drive, and puts its status into the cached drive-security variable.
void LoadDriveSecurityStatus(size_t drive);

// For a question of the drive-security variable: whether the current drive has that password set, and with
// `unlock`, whether the text opens it. EFI_UNSUPPORTED when it has not or does not.
EFI_STATUS VerifyDrivePassword(const ControlRecord& question, std::u16string_view text, bool unlock);

// Sets or, with an empty text, clears the current drive's user or master password. EFI_UNSUPPORTED for a question
// that is not about a drive, EFI_ACCESS_DENIED when the drive took no change.
EFI_STATUS ApplyDrivePasswordControl(const ControlRecord& question, std::u16string_view text);

// Reads the current drive's status again into the cached drive-security variable.
void RefreshCurrentDriveSecurity();

}  // namespace foyer
