// A fan's curves, as they are published to other drivers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foyer {

enum class FanProfileKind : uint32_t { Standard = 0, Silent = 1, Turbo = 2, Manual = 3, FullSpeed = 4 };

inline constexpr size_t kFanCurvePoints = 5;

// Degrees Celsius, and duties of 0 to 255. A copy that is scaled for a graph holds its x and y pixels instead.
struct FanCurve {
    uint32_t temperatures[kFanCurvePoints];
    uint32_t duties[kFanCurvePoints];
};
static_assert(sizeof(FanCurve) == 40);

struct FanCurveRecord {
    uint32_t fanId;
    FanProfileKind profile;
    uint32_t driveType;
    uint8_t stopOption;   // the page offers the stop switch
    uint8_t stopEnabled;  // the fan may stop below the first point of the manual curve
    uint16_t reserved;
    FanCurve standard, turbo, silent, fullSpeed, manual;
    uint32_t minimumTemperature;
    uint32_t minimumDuty;

    // Null for a kind that does not exist.
    constexpr const FanCurve* CurveOf(FanProfileKind kind) const {
        switch (kind) {
        case FanProfileKind::Standard: return &standard;
        case FanProfileKind::Silent: return &silent;
        case FanProfileKind::Turbo: return &turbo;
        case FanProfileKind::Manual: return &manual;
        case FanProfileKind::FullSpeed: return &fullSpeed;
        }
        return nullptr;
    }
};
static_assert(sizeof(FanCurveRecord) == 224 && offsetof(FanCurveRecord, manual) == 176);

}  // namespace foyer
