// The on-screen keyboard of another driver, which setup hosts above its pages.
#pragma once

namespace foyer {

// After a page has come to the front: keeps the keyboard above it, or takes it away until a page that allows it.
void PlaceOverlay(bool pageHidesIt);

// Takes the keyboard away if it is shown.
void DismissOverlay();

}  // namespace foyer
