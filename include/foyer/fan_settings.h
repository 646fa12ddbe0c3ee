// The fan settings as the board's forms and its fan drivers store them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foyer/setup_variable.h"

namespace foyer {

inline constexpr char16_t kFanSettingsName[] = u"Aerol";
inline constexpr char16_t kFanPresetsName[] = u"AerolConfig";
inline constexpr char16_t kFanCalibrationName[] = u"FanCalibrateData";
inline constexpr char16_t kFanCalibrationFlagsName[] = u"FanCalibrateFlag";
inline constexpr char16_t kFanDetectionName[] = u"SetupHWMFeatures";
inline constexpr EFI_GUID kFanSettingsGuid = kSetupVariableGuid;
inline constexpr EFI_GUID kFanCalibrationGuid = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;
// Setup asks the board's fan driver to tune and calibrate every fan by installing this protocol, which has no
// interface, on a new handle.
inline constexpr EFI_GUID kTuneAllFansRequestGuid = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;

// The fans that have settings: the CPU fan, three chassis fans and a fifth that the chip does not drive.
inline constexpr size_t kFanSettingCount = 5;
// The fans that the chip drives and that can be calibrated.
inline constexpr size_t kChipFanCount = 4;

enum class FanControlMode : uint8_t { FullSpeed = 0, Automatic = 1, DriveType1 = 2, DriveType0 = 3 };

// Two drive types; where a field has one value for each, index 0 is drive type 0.
inline constexpr size_t kFanDriveTypes = 2;

struct [[gnu::packed]] FanSettingsBlock {
    FanControlMode controlMode;
    uint8_t profile;  // a FanProfileKind below Full Speed, which the control mode tells
    uint8_t reserved2[2];
    uint8_t lowSpeedLimit;  // warns at or below (code + 1) x 100 RPM; 0 never warns
    uint8_t manualT3;
    uint8_t manualD3Percent;  // the user curve's duties are in percent
    uint8_t manualT2[kFanDriveTypes];
    uint8_t manualD2Percent[kFanDriveTypes];
    uint8_t manualT1[kFanDriveTypes];
    uint8_t manualD1Percent[kFanDriveTypes];
    uint8_t stopEnabled;
    uint8_t reserved16[2];
};
static_assert(sizeof(FanSettingsBlock) == 18 && offsetof(FanSettingsBlock, manualT2) == 7 &&
              offsetof(FanSettingsBlock, stopEnabled) == 15);

// "Aerol": fans 14, 15, 16, 17 and 20, in that order.
struct [[gnu::packed]] FanSettings {
    FanSettingsBlock fans[kFanSettingCount];
};
static_assert(sizeof(FanSettings) == 90);

// The "Standard" preset of one drive type.
struct [[gnu::packed]] FanPresetCurve {
    uint8_t temperatures[5];
    uint8_t duties[4];  // 0 to 255; the fifth point runs at full duty
};
static_assert(sizeof(FanPresetCurve) == 9);

// "AerolConfig", read only. "Turbo" is "Standard" earlier by its offsets, "Silent" later.
struct [[gnu::packed]] FanPresets {
    FanPresetCurve standard[kFanSettingCount][kFanDriveTypes];
    uint8_t turboOffsets[kFanDriveTypes][5];
    uint8_t silentOffsets[kFanDriveTypes][5];
};
static_assert(sizeof(FanPresets) == 110 && offsetof(FanPresets, turboOffsets) == 90);

// "FanCalibrateData": the lowest duty, in percent, at which each chip fan still turns.
struct [[gnu::packed]] FanCalibration {
    uint8_t minimumDutyPercent[kChipFanCount];
};
static_assert(sizeof(FanCalibration) == 4);

// "FanCalibrateFlag": with which drive type each chip fan was calibrated.
enum class FanCalibrationState : uint32_t { None = 0, DriveType1 = 1, DriveType0 = 2 };
struct FanCalibrationFlags {
    FanCalibrationState fans[kChipFanCount];
};
static_assert(sizeof(FanCalibrationFlags) == 16);

// "SetupHWMFeatures": the drive type that the board detected on each header; 1 is drive type 1.
struct [[gnu::packed]] FanDetection {
    uint8_t cpuFan;
    uint8_t reserved1;
    uint8_t chassisFans[3];
    uint8_t reserved5;
    uint8_t fifthFan;
};
static_assert(sizeof(FanDetection) == 7);

}  // namespace foyer
