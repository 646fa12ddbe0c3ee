// The two pages behind the front page's boot tiles.
#pragma once

namespace foyer {

// The boot order, to be rearranged by dragging. Opening lists the stored order; showing again keeps what was dragged.
void FrontPageBootPriority();
void ShowBootPriorityPage();

// A button for each boot entry, which boots it at once.
void FrontPageBootOverride();

}  // namespace foyer
