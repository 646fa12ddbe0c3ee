// The video mode in which the logo, and the loader after it, are shown.
#pragma once

namespace foyer {

// The display's preferred mode, else one of the same shape, else 1024 x 768. Where the display can tell its
// preference, it is heeded only under the quiet-boot setting that asks for it.
// A member of the before-boot hook points.
void SelectPostVideoMode();

}  // namespace foyer
