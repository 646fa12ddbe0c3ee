// The two dialogs that list changes.
#pragma once

namespace foyer {

// What has changed since setup was entered; "Ok" saves it and resets the system.
void OpenSaveReview();

// What the last save changed.
void OpenChangeLog();

}  // namespace foyer
