#include <algorithm>
#include <array>
#include <cmath>

#include "base/firmware.h"
#include "base/protocol.h"
#include "board/fans/thermal_model.h"
#include "board/log.h"
#include "board/options.h"
#include "foyer/hwmon_chip.h"

namespace foyer::board {
namespace {

constexpr size_t kBanks = 3;
constexpr size_t kHeaders = 4;
constexpr int32_t kFullDuty = 255;
constexpr int32_t kSlopeSteps = 8;  // slopes are in eighths of a duty unit per degree
constexpr uint8_t kRunCurve = 0x80;
constexpr uint8_t kSecondSegment = 0x80;

// What each header's fan does at full duty.
constexpr int32_t kMaximumRpm[kHeaders] = {2400, 1800, 1800, 1500};

std::array<std::array<uint8_t, 256>, kBanks>& Registers() {
    static std::array<std::array<uint8_t, 256>, kBanks> registers = [] {
        std::array<std::array<uint8_t, 256>, kBanks> initial{};
        // As the chip comes out of reset: every header on a gentle line from 35 to 75 degrees.
        for (size_t h = 0; h < kHeaders; ++h) {
            uint8_t* a = &initial[0][0x60 + 8 * h];
            a[0] = kRunCurve;
            a[1] = 35;
            a[2] = 75;
            a[3] = 90;
            a[4] = 0x1A;
        }
        return initial;
    }();
    return registers;
}

EFI_STATUS EFIAPI ReadRegister(uint8_t bank, uint8_t number, uint8_t* value) {
    if (bank >= kBanks || !value) return EFI_INVALID_PARAMETER;
    *value = Registers()[bank][number];
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteRegister(uint8_t bank, uint8_t number, uint8_t value) {
    if (bank >= kBanks) return EFI_INVALID_PARAMETER;
    Registers()[bank][number] = value;
    if (Option("trace-fan-chip")) Log("fan chip: bank %u register %02x=%02x", bank, number, value);
    return EFI_SUCCESS;
}

HwMonChipProtocol chip = {.reserved = {}, .ReadRegister = ReadRegister, .WriteRegister = WriteRegister};

int32_t Seconds() {
    EFI_TIME time{};
    if (EFI_ERROR(RuntimeServices().GetTime(&time, nullptr))) return 0;
    return time.Minute * 60 + time.Second;
}

int32_t CpuTenths() {
    if (const auto fixed = NumberOption("cpu-temperature")) return static_cast<int32_t>(*fixed * 10);
    constexpr double kPeriod = 60, kMiddle = 460, kSwing = 60;
    return static_cast<int32_t>(kMiddle + kSwing * std::sin(2 * M_PI * Seconds() / kPeriod));
}

// The duty that the header's curve gives at this temperature.
int32_t Duty(size_t header, int32_t degrees) {
    const auto& bank0 = Registers()[0];
    const auto& bank2 = Registers()[2];
    const uint8_t* a = &bank0[0x60 + 8 * header];
    const uint8_t* m = &bank2[0x10 + 16 * header];
    const int32_t start = a[1], full = a[2], startDuty = a[3], slope = a[4] & 0x7F;
    const int32_t middle = m[0];
    const bool twoSegments = (m[1] & kSecondSegment) != 0 && (m[1] & 0x7F) != 0;
    if (a[0] != kRunCurve && degrees < a[0]) return 0;  // the fan may stop below this temperature
    if (degrees <= start) return startDuty;
    if (degrees >= full) return kFullDuty;
    int32_t duty = startDuty;
    if (twoSegments && degrees > middle && middle > start) {
        const int32_t difference = static_cast<int8_t>(static_cast<uint8_t>((m[1] & 0x7F) << 1)) / 2;
        duty += slope * (middle - start) / kSlopeSteps + (slope + difference) * (degrees - middle) / kSlopeSteps;
    } else {
        duty += slope * (degrees - start) / kSlopeSteps;
    }
    return std::clamp(duty, 0, kFullDuty);
}

}  // namespace

bool HeaderConnected(size_t header) {
    if (Option("fans")) return OptionLists("fans", std::string_view("1234").substr(header, 1));
    return header < kHeaders - 1;
}

EFI_STATUS InstallFanChip() {
    return InstallProtocol(chip);
}

uint8_t FanChipRegister(uint8_t bank, uint8_t number) {
    return bank < kBanks ? Registers()[bank][number] : 0;
}

int32_t TemperatureTenths(SensorCode sensor) {
    switch (sensor) {
    case SensorCode::CpuTemperature: return CpuTenths();
    case SensorCode::BoardTemperature: return 300 + (CpuTenths() - 300) / 4;
    default: return 0;
    }
}

int32_t FanSpeedRpm(SensorCode fan) {
    constexpr SensorCode kHeaderFans[kHeaders] = {SensorCode::CpuFan, SensorCode::Chassis1Fan, SensorCode::Chassis2Fan,
                                                  SensorCode::Chassis3Fan};
    const auto* found = std::find(std::begin(kHeaderFans), std::end(kHeaderFans), fan);
    if (found == std::end(kHeaderFans)) return 0;
    const size_t header = found - std::begin(kHeaderFans);
    if (!HeaderConnected(header)) return 0;
    return Duty(header, CpuTenths() / 10) * kMaximumRpm[header] / kFullDuty;
}

}  // namespace foyer::board
