// Programs the fan controller's automatic curves, one fan header at a time.
#pragma once

#include <cstdint>

#include "foyer/hwmon_chip.h"

namespace foyer {

// Fixed point, duty units per degree with three fraction bits, saturated at the steepest code the chip takes. A rise
// over no degrees, or a falling duty, is the steepest.
uint8_t FanSlopeCode(int32_t dutyRise, int32_t degrees);

// Headers are numbered 1 to 4. Temperatures are in degrees Celsius, duties 0 to 255.
class FanChip {
public:
    explicit FanChip(HwMonChipProtocol& chip) : chip_(chip) {}

    void ProgramFanFullSpeed(uint8_t header);
    // From (t0, d0) through (t1, d1) to (t2, full duty).
    void ProgramFanTwoSlopeCurve(uint8_t header, uint8_t t0, uint8_t t1, uint8_t t2, uint8_t d0, uint8_t d1);
    // From (t0, d0) to (t1, full duty).
    void ProgramFanSingleSlopeCurve(uint8_t header, uint8_t t0, uint8_t t1, uint8_t d0);
    // The three inner points of a user's curve. The caller writes the control register after it.
    void ProgramFanManualCurve(uint8_t header, uint8_t t1, uint8_t d1, uint8_t t2, uint8_t d2, uint8_t t3, uint8_t d3);
    // 0x80 runs the curve; a temperature lets the fan stop below it.
    void SetControl(uint8_t header, uint8_t value);

private:
    void Write(uint8_t bank, uint8_t number, uint8_t value);
    uint8_t Read(uint8_t bank, uint8_t number);
    void SetBits(uint8_t bank, uint8_t number, uint8_t bits);
    void ClearBits(uint8_t bank, uint8_t number, uint8_t bits);
    void ClearMiddlePoint(uint8_t header);
    void EnableAndLatch(uint8_t header);

    HwMonChipProtocol& chip_;
};

enum class FanHeaderDrive : uint8_t { Type1 = 2, Type0 = 3 };

// Header indexes 0 to 3 and 5; any other index changes nothing.
void SetFanHeaderDriveBits(uint8_t header, FanHeaderDrive drive);

}  // namespace foyer
