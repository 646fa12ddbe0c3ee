// What the toolkit needs from the application above it.
#pragma once

namespace foyer {

// Once in each pass of the main loop: shows the page that a handler has asked for, if any.
void ShowRequestedPage();

}  // namespace foyer
