// Passwords share their variables with ordinary settings, but never travel with them: neither defaults nor a snapshot
// may set, clear or reveal one.
#pragma once

#include <algorithm>

#include "base/bytes.h"
#include "engine/variables/numbers.h"
#include "foyer/engine_settings.h"

namespace foyer {

// Gives `value` the passwords that `source` has, and none where that has none.
inline void CopyPasswords(VariableNumber number, MutableBytes value, Bytes source) {
    if (number != var::kEngineSettings && number != var::kDriveSecurity) return;
    if (number == var::kEngineSettings)
        value = value.first(std::min(value.size(), offsetof(EngineSettings, quietBoot)));
    std::ranges::fill(value, 0);
    CopyBytes(value, source);
}

}  // namespace foyer
