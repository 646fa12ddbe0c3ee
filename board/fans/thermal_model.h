// How warm the board is and how fast its fans turn. The processor warms and cools slowly over a minute; each fan turns
// at the duty that the chip's curve gives for the processor's temperature.
//
// Words: "cpu-temperature=<degrees>" holds the processor still; "fans=<header>,..." names the connected headers
// (1 to 4, all but 4 by default); "trace-fan-chip" logs every register that the driver writes;
// "without=fan-chip" leaves the controller out.
#pragma once

#include "foyer/readout_protocols.h"

namespace foyer::board {

EFI_STATUS InstallFanChip();

// Whether a fan is plugged into the header (0 to 3).
bool HeaderConnected(size_t header);

// Both give 0 for a code that is not theirs.
int32_t TemperatureTenths(SensorCode sensor);
int32_t FanSpeedRpm(SensorCode fan);

// The chip's register, as the driver last left it.
uint8_t FanChipRegister(uint8_t bank, uint8_t number);

}  // namespace foyer::board
