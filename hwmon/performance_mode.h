// The system's performance mode, and the overclocking settings that go with it. All of it works on setup's cached
// variables, so that a change reaches storage when setup saves.
#pragma once

#include <cstdint>
#include <optional>

#include "uefi/guid.h"

namespace foyer {

inline constexpr char16_t kOverclockSettingsName[] = u"VARSTORE_OCMR_SETTINGS_NAME";
inline constexpr EFI_GUID kOverclockSettingsGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;

enum class PerformanceMode : uint8_t { PowerSaving = 0, Standard = 1, Performance = 2, Customized = 3 };
inline constexpr uint8_t kPerformanceModeCount = 4;

// Nothing while setup's services or "Setup" are not there.
std::optional<PerformanceMode> GetSystemPerformanceMode();
// A new mode sets the overclocking settings and asks for a reset after setup; the mode in force changes nothing.
void SetSystemPerformanceMode(PerformanceMode mode);
// After the overclocking settings may have changed elsewhere: a change makes the mode Customized.
void SyncPerformanceMode();
// Takes the settings as they are now as those that the mode stands for.
void RememberOcSettings();

}  // namespace foyer
