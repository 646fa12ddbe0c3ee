// The simplified page's menu of what can be booted now.
#pragma once

namespace foyer {

void OpenBootMenu();

}  // namespace foyer
