// The page that lists what the last save changed.
#pragma once

namespace foyer {

void OpenChangeLog();

}  // namespace foyer
