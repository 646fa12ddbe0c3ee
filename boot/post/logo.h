// The quiet-boot screen. Both functions are members of HookPostLogo.
#pragma once

namespace foyer {

// The board's logo, those of other drivers, and the line that names the setup keys.
void ShowPostLogo();

// On a screen too large for that line to be legible, a picture of it.
void ShowLargeScreenHint();

}  // namespace foyer
