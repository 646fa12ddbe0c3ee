// What setup's password questions share, in the graphical dialog and on the text screen alike.
#pragma once

#include <string_view>

#include "engine/forms/records.h"

namespace foyer {

// A password of the drive that setup shows, which the drive itself keeps.
bool IsDrivePasswordQuestion(const ControlRecord& question);
// The setup passwords and the drives' are not case-sensitive.
bool PasswordIgnoresCase(const ControlRecord& question);

bool HasStoredPassword(const ControlRecord& question);
// For a drive, a right password also unlocks it.
bool IsCurrentPassword(const ControlRecord& question, std::u16string_view text);

// A drive's goes to the drive, the engine's own in its stored form, any other as typed; an empty text clears it.
// The question's driver is told. False when the drive or the cache refused it.
bool StorePasswordQuestion(const ControlRecord& question, std::u16string_view text);

}  // namespace foyer
