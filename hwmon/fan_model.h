// The fans' curves: the presets and the user's curve of each fan, the only writer of the fan settings and of the chip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foyer/fan_curve.h"

namespace foyer {

// Fans are named by id: 14 to 17 are the chip's headers 1 to 4, 20 is a fan that the model holds but never programs,
// and 18 and 19 have records without settings.
inline constexpr uint32_t kFirstFanId = 14;
inline constexpr uint32_t kLastFanId = 20;
inline constexpr size_t kFanIdCount = kLastFanId - kFirstFanId + 1;

enum class FanDriveType : uint32_t { Type0 = 0, Type1 = 1, NeverProgrammed = 2 };

// The lowest duty the user curve may take before the fan is calibrated.
inline constexpr uint32_t kUncalibratedMinimumDuty[] = {51, 153};
inline constexpr uint32_t kFullDuty = 255;
inline constexpr uint32_t kHighestManualTemperature = 75;

uint32_t DutyToPercent(uint32_t duty);
uint32_t PercentToDuty(uint32_t percent);

// Reads the settings, the calibration and the detected drive types again, and publishes the records.
void LoadFanCurveModel();

// Stores the profile in the cached settings and programs the chip. `values` is used for the manual kind; `stop`
// lets the fan stop below the manual curve's first point, where the fan offers that.
void ApplyFanProfile(uint32_t fanId, FanProfileKind kind, const FanCurve& values, FanDriveType drive, uint8_t stop);

// Switches the header's drive and shows that drive type's record as the fan's current one.
void SelectFanDriveType(uint32_t fanId, FanDriveType drive);

// Makes a user curve's temperatures valid: rising by at least 5 degrees from `base`, and none above 75.
void ClampFanCurve(std::span<uint32_t, kFanCurvePoints> temperatures, uint32_t base);

// Null outside 14 to 20.
const FanCurveRecord* CurrentFanRecord(uint32_t fanId);
// How many fans the fan-control page offers.
size_t ControlledFanCount();

// Between a curve and the pixels of a graph, whose y grows downwards.
FanCurve ScaleFanCurveToGraph(const FanCurve& curve, uint32_t width, uint32_t height);
// The inverse, for the fan-control page's graph.
inline constexpr uint32_t kFanGraphWidth = 495;
inline constexpr uint32_t kFanGraphHeight = 246;
FanCurve GraphToFanCurve(const FanCurve& pixels);

}  // namespace foyer
