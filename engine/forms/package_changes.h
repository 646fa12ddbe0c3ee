// Form sets that drivers publish, rewrite or withdraw while setup runs. A notification may arrive at any moment, so it
// is only queued; the main loop applies the queue between two passes.
//
// A rewritten form with as many controls as before keeps its page and its control records. Any other form gets a new
// page, and a page whose form has gone stays behind with a null handle.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

bool FormChangesPending();

// Does nothing while the engine is inside a call to a driver, or inside another drain.
void DrainFormNotifyQueue();

struct RemovedPage {
    EFI_HII_HANDLE handle;
    uint16_t formId;
};

// Gives, once, the form that was on screen when its form set was changed, so that it can be shown again.
std::optional<RemovedPage> TakeRemovedShownPage();

// For the table build.
EFI_STATUS RegisterFormPackageNotify();
void UnregisterFormPackageNotify();

}  // namespace foyer
