// What the user's deeds on a question's widgets do to the engine.
#pragma once

#include "engine/forms/records.h"
#include "gui/widgets/setting_value.h"

namespace foyer {

// Writes the value into the cache, lets the owning driver have its say, and notes whether a reset is now needed.
void ChangeQuestion(const ControlRecord& control, const SettingValue& value);

// Enter on a sub-menu, a password or an action.
void ActivateQuestion(ControlRecord& control);

// Carries out the deed that a special sub-menu stands for. False when its destination is still to be shown.
bool RunSpecialControl(ControlRecord& control);

}  // namespace foyer
