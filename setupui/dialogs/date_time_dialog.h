// The dialog that sets the real-time clock.
#pragma once

namespace foyer {

void OpenDateTimeDialog();

}  // namespace foyer
