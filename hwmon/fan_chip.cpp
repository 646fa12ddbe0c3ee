/*
 * Turns temperature and duty points into register writes on a monitoring chip, and switches a
 * header's drive type through memory-mapped registers. Each curve method looks up its header's
 * registers, puts the start point and first slope in one bank and the middle point in another. The
 * sloped curves finish by enabling the header and pulsing a strobe, so their register writes must
 * come before that. The curve methods count headers from 1, while the drive switch counts from 0.
 */
#include "hwmon/fan_chip.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "base/hardware.h"

namespace foyer {
namespace {

constexpr uint8_t kCurveBank = 0;
constexpr uint8_t kMiddlePointBank = 2;
constexpr uint8_t kFullDuty = 0xFF;
constexpr uint8_t kRunCurve = 0x80;
constexpr uint8_t kSteepestSlope = 0x7F;
constexpr uint8_t kSecondSegment = 0x80;  // in the middle point's slope register
constexpr uint8_t kEnableBit = 0x80;
constexpr uint8_t kKeepBit = 0x80;  // of the first slope register, which the chip owns
constexpr uint8_t kUpdateStrobe = 0x0A;
constexpr int32_t kFractionSteps = 8;

// Each header's registers in the two banks.
struct HeaderRegisters {
    uint8_t control, startTemperature, fullTemperature, startDuty, slope, slopeExtra;
    uint8_t middleTemperature, middleSlope, middle3, middle5, middle9;
    uint8_t enable;
};

// Header 2 gives control 0x68, middle point 0x20 and enable 0x16. Header 4 breaks the enable row:
// it uses 0x1E where the sum would give 0x18. The number is not checked, so callers must pass 1 to
// 4.
constexpr HeaderRegisters RegistersOf(uint8_t header) {
    const uint8_t a = static_cast<uint8_t>(0x60 + 8 * (header - 1));
    const uint8_t m = static_cast<uint8_t>(0x10 + 16 * (header - 1));
    return {
        .control = a,
        .startTemperature = static_cast<uint8_t>(a + 1),
        .fullTemperature = static_cast<uint8_t>(a + 2),
        .startDuty = static_cast<uint8_t>(a + 3),
        .slope = static_cast<uint8_t>(a + 4),
        .slopeExtra = static_cast<uint8_t>(a + 5),
        .middleTemperature = m,
        .middleSlope = static_cast<uint8_t>(m + 1),
        .middle3 = static_cast<uint8_t>(m + 3),
        .middle5 = static_cast<uint8_t>(m + 5),
        .middle9 = static_cast<uint8_t>(m + 9),
        .enable = static_cast<uint8_t>(header == 4 ? 0x1E : 0x14 + header),
    };
}

constexpr uint64_t kDriveRegisters[] = {0xFEC30000, 0xFEC30008};  // the second tells drive type 0

// Index 4 has no bit, and the caller then leaves both registers alone.
std::optional<uint32_t> DriveBit(uint8_t header) {
    switch (header) {
    case 0: return 1u << 2;
    case 1: return 1u << 3;
    case 2: return 1u << 4;
    case 3: return 1u << 5;
    case 5: return 1u << 6;
    default: return std::nullopt;
    }
}

}  // namespace

// A rise of 100 over 30 degrees is 3333 thousandths: 3 * 8 for the whole part, plus 333 / 125 = 2
// steps, gives 26, or 3.25 units per degree. Both divisions round down.
uint8_t FanSlopeCode(int32_t dutyRise, int32_t degrees) {
    // Callers subtract bytes, which promote to int, so reversed points arrive here as negative
    // numbers. This test also keeps zero out of the divisions below.
    if (degrees <= 0 || dutyRise < 0) return kSteepestSlope;
    const int32_t thousandths = dutyRise * 1000 / degrees;
    const int32_t code = dutyRise / degrees * kFractionSteps + thousandths % 1000 / (1000 / kFractionSteps);
    // Cut to the register's seven bits, a steeper preset would run at a shallow slope; it runs at the steepest.
    return static_cast<uint8_t>(std::min<int32_t>(code, kSteepestSlope));
}

// Without the driver's function the write is dropped, and a failing one is not reported to the
// caller.
void FanChip::Write(uint8_t bank, uint8_t number, uint8_t value) {
    if (chip_.WriteRegister) chip_.WriteRegister(bank, number, value);
}

uint8_t FanChip::Read(uint8_t bank, uint8_t number) {
    uint8_t value = 0;
    if (chip_.ReadRegister) chip_.ReadRegister(bank, number, &value);
    return value;
}

void FanChip::SetBits(uint8_t bank, uint8_t number, uint8_t bits) {
    Write(bank, number, Read(bank, number) | bits);
}

void FanChip::ClearBits(uint8_t bank, uint8_t number, uint8_t bits) {
    // The complement is computed as an int and narrowed by the call: for 0x80 the mask that takes
    // effect is 0x7F.
    Write(bank, number, Read(bank, number) & ~bits);
}

// Clears only two of the middle point's registers; its temperature and slope are left to the
// callers.
void FanChip::ClearMiddlePoint(uint8_t header) {
    const HeaderRegisters r = RegistersOf(header);
    Write(kMiddlePointBank, r.middle5, 0);
    Write(kMiddlePointBank, r.middle9, 0);
}

// The chip takes a new curve when the header is enabled and the update strobe pulses.
void FanChip::EnableAndLatch(uint8_t header) {
    // The header is enabled before the strobe rises, and the strobe is left low so that the next
    // call can pulse it again.
    SetBits(kCurveBank, RegistersOf(header).enable, kEnableBit);
    SetBits(kCurveBank, kUpdateStrobe, kEnableBit);
    ClearBits(kCurveBank, kUpdateStrobe, kEnableBit);
}

void FanChip::SetControl(uint8_t header, uint8_t value) {
    Write(kCurveBank, RegistersOf(header).control, value);
}

void FanChip::ProgramFanFullSpeed(uint8_t header) {
    const HeaderRegisters r = RegistersOf(header);
    // The start duty is already full, so no slope is needed: the temperature and slope registers
    // keep their earlier values.
    Write(kCurveBank, r.control, kRunCurve);
    Write(kCurveBank, r.startDuty, kFullDuty);
    Write(kMiddlePointBank, r.middleSlope, 0);
    ClearMiddlePoint(header);
}

void FanChip::ProgramFanTwoSlopeCurve(uint8_t header, uint8_t t0, uint8_t t1, uint8_t t2, uint8_t d0, uint8_t d1) {
    const HeaderRegisters r = RegistersOf(header);
    // Switches the old second segment off while the points beneath it change.
    Write(kMiddlePointBank, r.middleSlope, 0);
    Write(kCurveBank, r.control, kRunCurve);
    Write(kCurveBank, r.startTemperature, t0);
    Write(kCurveBank, r.fullTemperature, t2);
    Write(kCurveBank, r.startDuty, d0);
    const uint8_t first = FanSlopeCode(d1 - d0, t1 - t0);
    Write(kCurveBank, r.slope, first);
    Write(kCurveBank, r.slopeExtra, 0);
    Write(kMiddlePointBank, r.middleTemperature, t1);
    Write(kMiddlePointBank, r.middle3, 0);
    const uint8_t second = FanSlopeCode(kFullDuty - d1, t2 - t1);
    // The register holds how much steeper the second segment is than the first. For (30, 51), (60,
    // 153) and (80, 255) the codes are 27 and 40, so 13 is stored, with the segment bit 0x8D.
    Write(kMiddlePointBank, r.middleSlope, static_cast<uint8_t>(second - first) | kSecondSegment);
    ClearMiddlePoint(header);
    EnableAndLatch(header);
}

void FanChip::ProgramFanSingleSlopeCurve(uint8_t header, uint8_t t0, uint8_t t1, uint8_t d0) {
    const HeaderRegisters r = RegistersOf(header);
    Write(kCurveBank, r.control, kRunCurve);
    Write(kCurveBank, r.startTemperature, t0);
    Write(kCurveBank, r.fullTemperature, t1);
    Write(kCurveBank, r.startDuty, d0);
    Write(kCurveBank, r.slope, FanSlopeCode(kFullDuty - d0, t1 - t0));
    Write(kCurveBank, r.slopeExtra, 0);
    // Without the segment bit there is no second segment, and the first slope runs up to full
    // duty.
    Write(kMiddlePointBank, r.middleSlope, 0);
    ClearMiddlePoint(header);
    EnableAndLatch(header);
}

void FanChip::ProgramFanManualCurve(uint8_t header, uint8_t t1, uint8_t d1, uint8_t t2, uint8_t d2, uint8_t t3,
                                    uint8_t d3) {
    const HeaderRegisters r = RegistersOf(header);
    uint8_t first = FanSlopeCode(d2 - d1, t2 - t1);
    const uint8_t second = FanSlopeCode(d3 - d2, t3 - t2);
    uint8_t difference = static_cast<uint8_t>(second - first);
    // A first segment steeper than the second cannot be programmed: the chip then runs one straight line.
    if (first > second && t3 > t1) {
        // For (30, 51), (40, 153) and (60, 204) the codes are 81 and 20, so one line from the
        // first point to the last replaces them, with code 40. The middle duty is then not met.
        first = FanSlopeCode(d3 - d1, t3 - t1);
        difference = 0;
    }
    Write(kMiddlePointBank, r.middleSlope, 0);
    Write(kCurveBank, r.startTemperature, t1);
    Write(kCurveBank, r.fullTemperature, t3);
    Write(kCurveBank, r.startDuty, d1);
    // FanSlopeCode never exceeds 0x7F, so the new slope cannot disturb the kept bit.
    Write(kCurveBank, r.slope, (Read(kCurveBank, r.slope) & kKeepBit) | first);
    Write(kMiddlePointBank, r.middleTemperature, t2);
    Write(kMiddlePointBank, r.middle3, 0);
    Write(kMiddlePointBank, r.middleSlope, difference | kSecondSegment);
    ClearMiddlePoint(header);
    EnableAndLatch(header);
}

void SetFanHeaderDriveBits(uint8_t header, FanHeaderDrive drive) {
    const std::optional<uint32_t> bit = DriveBit(header);
    if (!bit) return;
    for (size_t i = 0; i < std::size(kDriveRegisters); ++i) {
        const uint32_t old = ReadMmio<uint32_t>(kDriveRegisters[i]);
        // The first register's bit is set for both types. For index 1 and type 1, 0x08 is set in
        // the first register and cleared in the second.
        const bool set = i == 0 || drive == FanHeaderDrive::Type0;
        WriteMmio<uint32_t>(kDriveRegisters[i], set ? old | *bit : old & ~*bit);
    }
}

}  // namespace foyer
