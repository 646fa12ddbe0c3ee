// What the toolkit needs from the application above it.
#pragma once

#include "foyer/overlay.h"
#include "gui/gfx/geometry.h"

namespace foyer {

// Once in each pass of the main loop: shows the page that a handler has asked for, if any.
void ShowRequestedPage();

// An edit box was clicked: brings up the on-screen keyboard, if the platform has one, in that mode and clear of the
// field, which is on the screen there.
void ShowOverlayForEdit(OverlayInputMode mode, gfx::Rect field);
// The edit is over: takes the keyboard away, unless the user had opened it.
void HideOverlay();

}  // namespace foyer
