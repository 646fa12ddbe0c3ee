// Arithmetic on a numeric field's range. It holds over all 64 bits, signed or not, and never wraps.
#pragma once

#include "gui/widgets/widget_options.h"

namespace foyer {

bool IsInRange(int64_t number, const NumberRange& range, SettingValueType type);

// One step up or down; the number itself when that would leave the range.
int64_t StepValue(int64_t number, bool up, const NumberRange& range, SettingValueType type);

// The nearest value below that is whole steps from the minimum. The number must be in range.
int64_t SnapToStep(int64_t number, const NumberRange& range);

// The characters of the longer of the two limits.
size_t LongestText(const NumberRange& range, SettingValueType type);

}  // namespace foyer
