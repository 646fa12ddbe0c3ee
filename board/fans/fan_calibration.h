// The board's fan tuner. When setup asks it to tune every fan, it finds the lowest duty at which each connected fan
// still turns (kTuneAllFansRequestGuid), and stores it with the drive type that the header was tuned with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/status.h"

namespace foyer::board {

EFI_STATUS InstallFanCalibration();

// The lowest duty, in percent, at which the fan on the header (0 to 3) still turns.
uint8_t StallPercent(size_t header);

}  // namespace foyer::board
