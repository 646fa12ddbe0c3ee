// The application's one tooltip. Buttons with Item::Tip() need none of this.
#pragma once

#include <cstdint>

#include "gui/gfx/geometry.h"

namespace foyer {

// Under the pointer.
void ShowToolTip(uint16_t token);
// At a place on the screen, or as near to it as fits. The width is in design pixels.
void ShowToolTip(uint16_t token, gfx::Point at, int width);
void HideToolTip();

}  // namespace foyer
