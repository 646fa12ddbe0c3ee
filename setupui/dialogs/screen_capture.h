// Saving a picture of the screen to a USB drive.
#pragma once

namespace foyer {

void HotKeyCapture();

}  // namespace foyer
