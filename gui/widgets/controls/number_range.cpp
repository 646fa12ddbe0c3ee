#include "gui/widgets/controls/number_range.h"

#include <algorithm>

namespace foyer {
namespace {

__int128 ValueOf(int64_t bits, SettingValueType type) {
    if (IsSignedType(type)) return bits;
    return static_cast<uint64_t>(bits);
}

}  // namespace

bool IsInRange(int64_t number, const NumberRange& range, SettingValueType type) {
    const __int128 value = ValueOf(number, type);
    return IsNumberType(type) && ValueOf(range.minimum, type) <= value && value <= ValueOf(range.maximum, type);
}

int64_t StepValue(int64_t number, bool up, const NumberRange& range, SettingValueType type) {
    const __int128 next = up ? ValueOf(number, type) + range.step : ValueOf(number, type) - range.step;
    const bool allowed = up ? next <= ValueOf(range.maximum, type) : next >= ValueOf(range.minimum, type);
    return allowed ? static_cast<int64_t>(next) : number;
}

int64_t SnapToStep(int64_t number, const NumberRange& range) {
    if (range.step == 0) return number;
    const auto bits = static_cast<uint64_t>(number);
    return static_cast<int64_t>(bits - (bits - static_cast<uint64_t>(range.minimum)) % range.step);
}

size_t LongestText(const NumberRange& range, SettingValueType type) {
    const auto length = [&](int64_t limit) { return FormatSettingNumber(limit, type, range.format).size(); };
    return std::max(length(range.minimum), length(range.maximum));
}

}  // namespace foyer
