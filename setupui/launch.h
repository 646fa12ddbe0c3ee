// Handing the screen to another program, and taking it back.
#pragma once

#include <functional>

namespace foyer {

// Runs `launch` with the pointer off. If that returns, so do the video mode and the picture.
void LendScreen(const std::function<void()>& launch);

// The same from a page of setup, which is then shown again with fresh values. False, and nothing is run, while the boot
// flow forbids leaving setup.
bool LaunchFromSetup(const std::function<void()>& launch);

}  // namespace foyer
