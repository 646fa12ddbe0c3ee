// How warm the board is and how fast its fans turn, as its sensors report it.
#pragma once

#include "foyer/readout_protocols.h"

namespace foyer::board {

// Both give 0 for a code that is not theirs.
int32_t TemperatureTenths(SensorCode sensor);
int32_t FanSpeedRpm(SensorCode fan);

}  // namespace foyer::board
