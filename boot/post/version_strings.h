// Fills the firmware's version and year into the driver's strings, in every language.
#pragma once

#include <string>

#include "base/result.h"

namespace foyer {

// The format with the platform's firmware version filled in; an error when the platform does not tell it.
Result<std::u16string> FormatVersionString(const std::u16string& format);

void SetVersionStrings();
void SetTitleAndVersionStrings();

}  // namespace foyer
