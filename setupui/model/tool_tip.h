// The application's one tooltip. Buttons with Item::Tip() need none of this.
#pragma once

#include <cstdint>

#include "gui/gfx/geometry.h"

namespace foyer {

// What a tip under the pointer does where the screen's edge leaves it no room.
enum class TipFit : uint8_t {
    OnlyWhole,     // it is not shown
    KeptOnScreen,  // it moves in from the right edge
};

// Under the pointer.
void ShowToolTip(uint16_t token, TipFit fit = TipFit::OnlyWhole);
// At a place on the screen, or as near to it as fits. The width is in design pixels.
void ShowToolTip(uint16_t token, gfx::Point at, int width);
void HideToolTip();

}  // namespace foyer
