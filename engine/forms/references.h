// Go-to controls that lead out of their own form set, by its GUID or by its driver's device path.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// Settles the destination of every such control. To be run whenever form sets have come or gone.
void ResolveRefTargets();

// The top pages of the form sets whose driver has the device path with this text.
std::vector<PageRecord*> FindTopPagesByDevicePath(const std::u16string& text);

}  // namespace foyer
