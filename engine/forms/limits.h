// The sizes of table that the engine is made for. Going beyond one is reported on the screen, and the work goes on.
#pragma once

#include <cstddef>

namespace foyer {

void CheckVariableLimit(size_t variableCount);
void CheckControlLimit(size_t controlsOfPage);

}  // namespace foyer
