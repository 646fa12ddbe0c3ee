// The board's members of the power-on and setup hook points.
#pragma once

#include <cstdint>

#include "base/bytes.h"

namespace foyer {

// At the power-on logo: resets the system when another driver has asked for it. Does not return then.
void ResetRequestHook();

// At the power-on logo, after the logo: blanks the line that names the setup keys, unless the system integrator keeps
// it. A large screen has a picture in its place instead.
void ClearLogoTextLine();
// At the power-on logo, last: on a large screen, paints that picture over in black, on the same condition.
void LargeScreenLogoHook();

// Just before the reset that ends setup: clears the board's "setup ran" flag in extended CMOS.
void ClearCmosFlagHook();
// Just before the reset: turns software settings preservation off on every SATA drive that has it on, so that the
// drives start from their power-on settings.
void SataSettingsPreservationOffHook();

// The processor's own setup data, kept for the board's platform code on the generations that read it back after
// the reset; nothing here interprets it. Before the reset, on the fifth generation:
void ReadAmdSetupHook();
// At setup's entry, one member for each generation whose family bits it takes.
template <uint32_t Family>
void CopyAmdSetupHook();
inline constexpr uint32_t kSecondGenerationFamily = 0x00800F00;
inline constexpr uint32_t kThirdGenerationFamily = 0x00810F00;
inline constexpr uint32_t kFifthGenerationFamily = 0x00870F00;
extern template void CopyAmdSetupHook<kSecondGenerationFamily>();
extern template void CopyAmdSetupHook<kThirdGenerationFamily>();
extern template void CopyAmdSetupHook<kFifthGenerationFamily>();

}  // namespace foyer
