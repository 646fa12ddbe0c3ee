// Publishes the board's main form set, creates the variables behind it and their default stores, and offers the
// languages that the driver has.
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallMainForms();

// Replaces one of the texts that generated/board_forms.h names, in every language.
void SetFormText(uint16_t token, const char16_t* text);

}  // namespace foyer::board
