// The system's performance mode, and the overclocking settings that go with it.
#pragma once

namespace foyer {

// Takes the settings as they are now as those that the mode stands for.
void RememberOverclockSettings();

}  // namespace foyer
