// The dialog in which a password question is set, changed or cleared.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// The control may be a row's own copy, which the dialog must not rely on after this call.
void OpenPasswordDialog(const ControlRecord& control);

// The answers to the dialog's two questions: empties its question's password, or opens it again with empty fields.
void ClearDialogPassword();
void ReopenPasswordDialog();

}  // namespace foyer
