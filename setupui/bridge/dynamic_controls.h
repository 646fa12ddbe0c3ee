// Templates: controls that stand for a row for each boot option, legacy group, drive, driver or added form set.
#pragma once

#include <vector>

#include "setupui/bridge/question.h"

namespace foyer {

// A copy of the template for each entry of its list as that is now.
std::vector<Ref<Question>> ExpandDynamicControl(const ControlRecord& control);

// Hangs other drivers' form sets, present and future, under the page whose template lists them. Without such a page, as
// in another driver's SendForm, they stay at the top and get tabs.
void PlaceAddedFormSets();

}  // namespace foyer
