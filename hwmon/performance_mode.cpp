#include "hwmon/performance_mode.h"

#include "engine/variables/save.h"
#include "foyer/setup_variable.h"
#include "hwmon/setup_cache.h"

namespace foyer {
namespace {

// The two fields of the overclocking settings that a mode sets; the driver leaves the rest alone.
struct [[gnu::packed]] OverclockSettings {
    uint8_t reserved0[15];
    uint8_t coreBoost;
    uint8_t reserved16[4];
    uint8_t powerSaving;
};
static_assert(offsetof(OverclockSettings, coreBoost) == 15 && offsetof(OverclockSettings, powerSaving) == 20);

struct OverclockPair {
    uint8_t powerSaving;
    uint8_t coreBoost;
    bool operator==(const OverclockPair&) const = default;
};

constexpr OverclockPair kModeSettings[] = {
    {.powerSaving = 1, .coreBoost = 0},  // power saving
    {.powerSaving = 0, .coreBoost = 0},  // standard
    {.powerSaving = 0, .coreBoost = 1},  // performance
};

// What the settings were when a mode was last applied or seen; nothing before the first time. A field that holds
// 0xFF is remembered as such, so that a later change of it still makes the mode custom.
std::optional<OverclockPair>& Remembered() {
    static std::optional<OverclockPair> pair;
    return pair;
}

struct Variables {
    SetupVariable& setup;
    OverclockSettings& overclock;
};

std::optional<Variables> Find() {
    auto* setup = CachedVariable<SetupVariable>(kSetupVariableName, kSetupVariableGuid);
    auto* overclock = CachedVariable<OverclockSettings>(kOverclockSettingsName, kOverclockSettingsGuid);
    if (!setup || !overclock) return std::nullopt;
    return Variables{*setup, *overclock};
}

OverclockPair PairOf(const OverclockSettings& settings) {
    return {.powerSaving = settings.powerSaving, .coreBoost = settings.coreBoost};
}

void ApplyPerformanceMode() {
    const std::optional<Variables> variables = Find();
    if (!variables) return;
    const uint8_t mode = variables->setup.performanceMode;
    if (mode >= std::size(kModeSettings)) return;
    const OverclockPair& pair = kModeSettings[mode];
    variables->overclock.powerSaving = pair.powerSaving;
    variables->overclock.coreBoost = pair.coreBoost;
    Remembered() = pair;
}

}  // namespace

std::optional<PerformanceMode> GetSystemPerformanceMode() {
    const auto* setup = CachedVariable<SetupVariable>(kSetupVariableName, kSetupVariableGuid);
    if (!setup) return std::nullopt;
    return PerformanceMode{setup->performanceMode};
}

// The mode is kept even where the board has no overclocking settings for it to set.
void SetSystemPerformanceMode(PerformanceMode mode) {
    auto* setup = CachedVariable<SetupVariable>(kSetupVariableName, kSetupVariableGuid);
    if (!setup || setup->performanceMode == static_cast<uint8_t>(mode)) return;
    setup->performanceMode = static_cast<uint8_t>(mode);
    ApplyPerformanceMode();
    ResetPending() = true;
}

void SyncPerformanceMode() {
    const std::optional<Variables> variables = Find();
    if (!variables) return;
    const OverclockPair now = PairOf(variables->overclock);
    if (!Remembered()) Remembered() = now;
    if (now != *Remembered()) variables->setup.performanceMode = static_cast<uint8_t>(PerformanceMode::Customized);
}

void RememberOcSettings() {
    if (const std::optional<Variables> variables = Find()) Remembered() = PairOf(variables->overclock);
}

}  // namespace foyer
