// The board's lighting switch, which setup keeps beside "Setup" and the board's lighting driver reads at start.
#pragma once

#include <cstdint>

namespace foyer {

inline constexpr char16_t kLightingSettingName[] = u"SetupLedData";  // of kSetupVariableGuid

enum class LightingMode : uint8_t { Off = 0, On = 1 };

struct [[gnu::packed]] LightingSetting {
    LightingMode mode;
    uint8_t reserved[2];
    LightingMode effects;  // follows the mode
};
static_assert(sizeof(LightingSetting) == 4);

}  // namespace foyer
