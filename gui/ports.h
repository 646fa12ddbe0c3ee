// What the toolkit needs from the application above it.
#pragma once

#include "foyer/overlay.h"

namespace foyer {

// Once in each pass of the main loop: shows the page that a handler has asked for, if any.
void ShowRequestedPage();

// An edit box was clicked: brings up the on-screen keyboard, if the platform has one, in that mode.
void ShowOverlayForEdit(OverlayInputMode mode);
// The edit is over: takes the keyboard away, unless the user had opened it.
void HideOverlay();

}  // namespace foyer
