// Fills the firmware's version and year into the driver's strings, in every language.
#pragma once

namespace foyer {

void SetVersionStrings();
void SetTitleAndVersionStrings();

}  // namespace foyer
