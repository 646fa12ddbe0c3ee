// The progress bar on the logo screen, which other drivers advance through the post manager.
#pragma once

#include "engine/console/graphics_screen.h"

namespace foyer {

// The bar is narrowed to a whole number of steps.
EFI_STATUS StartProgressBar(ScreenRect area, size_t steps);

EFI_STATUS StepProgressBar();

// The logo screen has come up. Steps taken before then have only been counted.
void ShowProgressBar();

}  // namespace foyer
