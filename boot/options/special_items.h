// The deeds of special sub-menus that are the same in the graphical and the text-mode setup.
#pragma once

#include "engine/questions/special_control.h"

namespace foyer {

// Readies the page that the control leads to: chooses its legacy group, drive or driver, or tells the owning driver.
void PrepareSpecialDestination(ControlRecord& control, const ConditionValue& condition);

// Tries the record's firmware file and then each of its paths. False when none could be started.
bool BootSpecialProgram(const SpecialControlRecord& record);

}  // namespace foyer
