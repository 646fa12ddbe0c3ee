/*
 * Holds the fans' curves in one static model and carries them between the stored settings, the
 * records that other drivers see, and the chip. Loading fills a record per drive type for each fan
 * with settings, then copies the one in force into the published array. Applying a profile changes
 * the cached settings and the records first, and programs the chip last. Records keep duties as 0
 * to 255, while the settings keep the user curve in percent, so values are converted on the way in
 * and out.
 */
#include "hwmon/fan_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "base/protocol.h"
#include "base/variable.h"
#include "foyer/fan_settings.h"
#include "foyer/hwmon_access.h"
#include "hwmon/fan_chip.h"
#include "hwmon/setup_cache.h"

namespace foyer {
namespace {

// The fans that have settings, in the order of their blocks in "Aerol".
constexpr uint32_t kSettingFans[kFanSettingCount] = {14, 15, 16, 17, 20};
// The fans of the built-in table, each with a record for drive type 0 and one for drive type 1.
constexpr uint32_t kBuiltInFans[] = {14, 15, 16, 17, 18, 20};
constexpr uint32_t kFifthFan = 20;
constexpr uint32_t kFifthFanMinimumTemperature = 20;
constexpr uint8_t kRunCurve = 0x80;

// Percent of full duty, and also degrees along the curve's temperature axis.
constexpr uint32_t kFullScale = 100;
constexpr float kFullScaleF = kFullScale;
constexpr float kFullDutyF = kFullDuty;

constexpr FanCurve kFullSpeedCurve = {{0, kFullScale, kFullScale, kFullScale, kFullScale},
                                      {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}};

// Fan 14 is the CPU fan, which must keep turning, so the option is withheld from it under either
// drive type.
constexpr bool OffersStop(uint32_t fanId, FanDriveType drive) {
    return drive == FanDriveType::Type1 && fanId != kFirstFanId;
}

constexpr FanCurveRecord BuiltInRecord(uint32_t fanId, FanDriveType drive) {
    FanCurveRecord record{};
    record.fanId = fanId;
    record.profile = FanProfileKind::Standard;
    record.driveType = static_cast<uint32_t>(drive);
    record.stopOption = OffersStop(fanId, drive) ? 1 : 0;
    record.fullSpeed = kFullSpeedCurve;
    record.minimumTemperature = fanId == kFifthFan ? kFifthFanMinimumTemperature : 0;
    // 51 of 255 is 20 percent for type 0, and 153 is 60 percent for type 1.
    record.minimumDuty = kUncalibratedMinimumDuty[static_cast<size_t>(drive)];
    return record;
}

struct FanCurveModel {
    // Indexed by the fan's place in kBuiltInFans, then by drive type; `current` is indexed by id
    // instead, so fan 20 is entry 5 here and entry 6 there.
    std::array<std::array<FanCurveRecord, kFanDriveTypes>, std::size(kBuiltInFans)> builtIn;
    FanCurveModelProtocol current;
    size_t controlledFans = kChipFanCount;
    EFI_HANDLE published = nullptr;  // where other drivers find `current`
};

// Other drivers receive this array as it is, and Current() indexes it by id, so it needs one entry
// for every id from 14 to 20.
static_assert(std::tuple_size_v<FanCurveModelProtocol> == kFanIdCount);

FanCurveModel MakeModel() {
    FanCurveModel model{};
    for (size_t i = 0; i < std::size(kBuiltInFans); ++i) {
        model.builtIn[i] = {BuiltInRecord(kBuiltInFans[i], FanDriveType::Type0),
                            BuiltInRecord(kBuiltInFans[i], FanDriveType::Type1)};
    }
    // Every entry gets its id, even fan 19, which has no built-in record to copy from.
    for (uint32_t id = kFirstFanId; id <= kLastFanId; ++id) model.current[id - kFirstFanId].fanId = id;
    return model;
}

FanCurveModel& Model() {
    static FanCurveModel model = MakeModel();
    return model;
}

// The result also selects the fan's block in the settings, its presets and its calibration: fan 20
// is index 4, while fans 18 and 19 give nothing.
std::optional<size_t> SettingIndex(uint32_t fanId) {
    const auto* found = std::find(std::begin(kSettingFans), std::end(kSettingFans), fanId);
    if (found == std::end(kSettingFans)) return std::nullopt;
    return found - std::begin(kSettingFans);
}

// The id must be in kBuiltInFans, as a miss is not caught here; the callers pass only fans that
// have settings. The mask maps NeverProgrammed, which is 2, to the type 0 record.
FanCurveRecord& BuiltIn(uint32_t fanId, FanDriveType drive) {
    const size_t index = std::find(std::begin(kBuiltInFans), std::end(kBuiltInFans), fanId) - std::begin(kBuiltInFans);
    return Model().builtIn[index][static_cast<size_t>(drive) & 1];
}

FanCurveRecord& Current(uint32_t fanId) {
    return Model().current[fanId - kFirstFanId];
}

// The values are unsigned: 20 less 25 has to give 0, not wrap to a huge temperature.
uint32_t SaturatingSubtract(uint32_t value, uint32_t amount) {
    return value > amount ? value - amount : 0;
}

// The one byte that the monitoring controller's driver gives; 0 while it is not ready.
uint32_t CpuFanTemperatureOffset() {
    auto* access = LocateProtocol<HwMonAccessProtocol>();
    uint64_t state = 0;
    uint8_t offset = 0;
    // The order matters: the pointers are tested before they are called, and the register is read
    // only after the readiness check succeeds.
    if (!access || !access->CheckReady || !access->ReadRegister || EFI_ERROR(access->CheckReady(access, &state)) ||
        EFI_ERROR(access->ReadRegister(access, kTemperatureOffsetRegister, &offset))) {
        return 0;
    }
    return offset;
}

// An empty member means that its variable could not be read; the flags have no such state and fall
// back to their zero-initialised value.
struct LoadInputs {
    std::optional<FanCalibration> calibration;
    FanCalibrationFlags calibrationFlags{};
    std::optional<FanDetection> detection;
    uint32_t temperatureOffset = 0;
};

uint8_t DetectedType(const FanDetection& detection, size_t settingIndex) {
    switch (settingIndex) {
    case 0: return detection.cpuFan;
    case 1:
    case 2:
    case 3: return detection.chassisFans[settingIndex - 1];
    default: return detection.fifthFan;
    }
}

// A mode that names a drive type wins over detection. FullSpeed and Automatic name none, so the
// detected type decides, and type 0 is used when nothing was detected.
FanDriveType DriveInForce(const FanSettingsBlock& block, const LoadInputs& inputs, size_t settingIndex) {
    switch (block.controlMode) {
    case FanControlMode::DriveType1: return FanDriveType::Type1;
    case FanControlMode::FullSpeed:
    case FanControlMode::Automatic:
        if (inputs.detection && DetectedType(*inputs.detection, settingIndex) == 1) return FanDriveType::Type1;
        return FanDriveType::Type0;
    default: return FanDriveType::Type0;
    }
}

void LoadMinimumDuty(uint32_t fanId, size_t settingIndex, FanDriveType drive, const LoadInputs& inputs) {
    FanCurveRecord& record = BuiltIn(fanId, drive);
    const uint32_t uncalibrated = kUncalibratedMinimumDuty[static_cast<size_t>(drive)];
    if (fanId == kFifthFan) {
        record.minimumDuty = uncalibrated;
        return;
    }
    const FanCalibrationState wanted =
        drive == FanDriveType::Type1 ? FanCalibrationState::DriveType1 : FanCalibrationState::DriveType0;
    // A calibration counts only when its flag names the drive type in force, since the two types
    // have different minimum duties. A stored 30 percent becomes 76.5, rounded to 77; the cap at
    // 100 percent keeps the duty within 255.
    if (inputs.calibration && inputs.calibrationFlags.fans[settingIndex] == wanted) {
        record.minimumDuty =
            PercentToDuty(std::min<uint32_t>(inputs.calibration->minimumDutyPercent[settingIndex], kFullScale));
    } else {
        record.minimumDuty = uncalibrated;
    }
}

void LoadPresets(FanCurveRecord& record, const FanPresets& presets, size_t settingIndex, size_t drive,
                 uint32_t temperatureOffset) {
    const FanPresetCurve& preset = presets.standard[settingIndex][drive];
    for (size_t i = 0; i < kFanCurvePoints; ++i) {
        const uint32_t t = preset.temperatures[i];
        // The last point is full duty whatever the preset holds, so that each preset curve ends at
        // full speed.
        const uint32_t duty = i + 1 < kFanCurvePoints ? preset.duties[i] : kFullDuty;
        record.standard.temperatures[i] = t;
        // The three profiles share their duties and differ in temperature: with offsets of 5, a
        // standard point at 50 degrees becomes 45 for turbo and 55 for silent.
        record.turbo.temperatures[i] = SaturatingSubtract(t, presets.turboOffsets[drive][i]);
        record.silent.temperatures[i] = t + presets.silentOffsets[drive][i];
        record.standard.duties[i] = record.turbo.duties[i] = record.silent.duties[i] = duty;
    }
    if (temperatureOffset == 0) return;
    // The CPU fan's sensor reads high by this much: its presets start to rise earlier.
    for (FanCurve* curve : {&record.standard, &record.turbo, &record.silent}) {
        curve->temperatures[1] = SaturatingSubtract(curve->temperatures[1], temperatureOffset);
        // Type 0 curves are programmed from points 0 to 2, and type 1 curves from points 0 and 1
        // only, so the third point is shifted just for type 0. The start point stays where it is.
        if (drive == 0) curve->temperatures[2] = SaturatingSubtract(curve->temperatures[2], temperatureOffset);
    }
}

// A curve stored before the fan was calibrated may lie below the duty at which it now turns out to stall: it is
// raised to it, so that the chip runs what the editor shows.
void LoadManualCurve(FanCurveRecord& record, const FanSettingsBlock& block, size_t drive) {
    const auto atLeastMinimum = [&record](uint8_t percent) {
        return std::max(PercentToDuty(percent), record.minimumDuty);
    };
    // The third point's temperature and duty are stored once per fan and serve both drive types;
    // the first two are stored per type. The ends are not stored: they are the record's minimum
    // and full duty at 75 degrees. With a minimum of 77, a stored 20 percent, which is 51, is
    // loaded as 77.
    record.manual = {
        {record.minimumTemperature, block.manualT1[drive], block.manualT2[drive], block.manualT3,
         kHighestManualTemperature},
        {record.minimumDuty, atLeastMinimum(block.manualD1Percent[drive]), atLeastMinimum(block.manualD2Percent[drive]),
         atLeastMinimum(block.manualD3Percent), kFullDuty},
    };
}

void LoadFan(size_t settingIndex, const FanSettingsBlock& block, const FanPresets& presets, const LoadInputs& inputs) {
    const uint32_t fanId = kSettingFans[settingIndex];
    const FanDriveType inForce = DriveInForce(block, inputs, settingIndex);
    // Full speed is a control mode in the settings, not a profile, so it hides the stored profile
    // without overwriting it.
    const FanProfileKind profile =
        block.controlMode == FanControlMode::FullSpeed ? FanProfileKind::FullSpeed : FanProfileKind{block.profile};
    for (size_t drive = 0; drive < kFanDriveTypes; ++drive) {
        FanCurveRecord& record = BuiltIn(fanId, FanDriveType(drive));
        record.profile = profile;
        if (fanId != 14) record.stopEnabled = drive == 1 ? block.stopEnabled : 0;
    }
    // Only the drive type in force is calibrated anew; the other keeps what it had.
    LoadMinimumDuty(fanId, settingIndex, inForce, inputs);
    // Comes after the minimum duty is set, because LoadManualCurve raises its points to that
    // value.
    for (size_t drive = 0; drive < kFanDriveTypes; ++drive) {
        FanCurveRecord& record = BuiltIn(fanId, FanDriveType(drive));
        LoadPresets(record, presets, settingIndex, drive, fanId == 14 ? inputs.temperatureOffset : 0);
        LoadManualCurve(record, block, drive);
        ClampFanCurve(record.manual.temperatures, record.minimumTemperature);
    }
    // This is a copy: a later change to a built-in record does not show in the current one until
    // it is made there too or copied again.
    Current(fanId) = BuiltIn(fanId, inForce);
}

// Once: the interface is the model's own array, so a later load has changed what other drivers see already.
void PublishModel() {
    FanCurveModel& model = Model();
    // Other drivers hold the address of this array, so it must never move; the static model
    // guarantees that.
    if (model.published == nullptr) InstallInterface(model.published, kFanCurveModelProtocolGuid, model.current.data());
}

// The settings' conversions round in single precision, and none of their values is negative.
uint32_t Nearest(float value) {
    return value > 0 ? static_cast<uint32_t>(std::lround(value)) : 0;
}

// Saturates instead of cutting off the high bits: 300 becomes 255, not 44.
uint8_t Byte(uint32_t value) {
    return static_cast<uint8_t>(std::min<uint32_t>(value, UINT8_MAX));
}

// The user curve in the settings, which keep duties in percent and t3 no higher than the curve's end.
void StoreManualCurve(FanSettingsBlock& block, const FanCurve& values, size_t drive, uint32_t minimumDuty) {
    // The third point has one place for both drive types, so storing it for one type changes it
    // for the other as well. The first duty is raised to the minimum, while a third duty below the
    // minimum is stored as 100 percent.
    const auto& t = values.temperatures;
    const auto& d = values.duties;
    block.profile = static_cast<uint8_t>(FanProfileKind::Manual);
    block.manualT3 = Byte(std::min(t[3], kHighestManualTemperature));
    block.manualD3Percent =
        d[3] < minimumDuty || DutyToPercent(d[3]) > kFullScale ? kFullScale : Byte(DutyToPercent(d[3]));
    block.manualT2[drive] = Byte(t[2]);
    block.manualD2Percent[drive] = Byte(DutyToPercent(d[2]));
    block.manualT1[drive] = Byte(t[1]);
    block.manualD1Percent[drive] = Byte(DutyToPercent(std::max(d[1], minimumDuty)));
}

void ProgramFanCurve(FanChip& chip, uint8_t header, const FanCurveRecord& record, FanProfileKind kind, bool stop) {
    switch (kind) {
    case FanProfileKind::Standard:
    case FanProfileKind::Silent:
    case FanProfileKind::Turbo: {
        const FanCurve& c = *record.CurveOf(kind);
        const auto& t = c.temperatures;
        const auto& d = c.duties;
        // The record's own drive type picks the shape. Type 0 uses three points, with full duty at
        // the third; type 1 uses two, with full duty at the second, and its later points never
        // reach the chip.
        if (record.driveType == static_cast<uint32_t>(FanDriveType::Type0)) {
            chip.ProgramFanTwoSlopeCurve(header, Byte(t[0]), Byte(t[1]), Byte(t[2]), Byte(d[0]), Byte(d[1]));
        } else {
            chip.ProgramFanSingleSlopeCurve(header, Byte(t[0]), Byte(t[1]), Byte(d[0]));
        }
        return;
    }
    case FanProfileKind::Manual: {
        const auto& t = record.manual.temperatures;
        const auto& d = record.manual.duties;
        chip.ProgramFanManualCurve(header, Byte(t[1]), Byte(d[1]), Byte(t[2]), Byte(d[2]), Byte(t[3]), Byte(d[3]));
        // The CPU fan never stops.
        chip.SetControl(header, header >= 2 && stop ? Byte(t[1]) : kRunCurve);
        return;
    }
    case FanProfileKind::FullSpeed: chip.ProgramFanFullSpeed(header); return;
    }
}

}  // namespace

// Rounding to whole percents loses detail: 127 gives 50 percent, which converts back to 128.
uint32_t DutyToPercent(uint32_t duty) {
    return Nearest(static_cast<float>(duty) * kFullScaleF / kFullDutyF);
}

uint32_t PercentToDuty(uint32_t percent) {
    return Nearest(static_cast<float>(percent) * kFullDutyF / kFullScaleF);
}

void ClampFanCurve(std::span<uint32_t, kFanCurvePoints> t, uint32_t base) {
    t[0] = base;
    // The first pass raises points 1 to 4 to base, base + 5, base + 10 and base + 15; the lines
    // after it lower them from the top down. With base 20, the points 50, 40, 90, 75 become 35,
    // 40, 75, 75. The last two may be equal, as may the first two.
    for (uint32_t i = 1; i < kFanCurvePoints; ++i) t[i] = std::max(t[i], base + 5 * (i - 1));
    t[4] = std::min(t[4], kHighestManualTemperature);
    t[3] = std::min(t[3], t[4]);
    // The tests against 5 keep the unsigned subtraction from wrapping when the upper point is very
    // low.
    if (t[3] >= 5) t[2] = std::min(t[2], t[3] - 5);
    if (t[2] >= 5) t[1] = std::min(t[1], t[2] - 5);
}

void LoadFanCurveModel() {
    LoadInputs inputs;
    if (auto calibration = ReadVariableAs<FanCalibration>(kFanCalibrationName, kFanCalibrationGuid)) {
        inputs.calibration = *calibration;
    }
    inputs.calibrationFlags =
        ReadVariableAs<FanCalibrationFlags>(kFanCalibrationFlagsName, kFanSettingsGuid).ValueOr({});
    const auto* settings = CachedVariable<FanSettings>(kFanSettingsName, kFanSettingsGuid);
    const auto* presets = CachedVariable<FanPresets>(kFanPresetsName, kFanSettingsGuid);
    inputs.temperatureOffset = CpuFanTemperatureOffset();
    if (auto detection = ReadVariableAs<FanDetection>(kFanDetectionName, kFanSettingsGuid)) {
        inputs.detection = *detection;
    }

    FanCurveModel& model = Model();
    model.current[0] = FanCurveRecord{.fanId = kFirstFanId};
    model.controlledFans = kChipFanCount;
    // Without its settings the model keeps the records it has.
    if (settings && presets) {
        for (size_t i = 0; i < kFanSettingCount; ++i) LoadFan(i, settings->fans[i], *presets, inputs);
    }
    // The last but one entry is fan 18. Both of its records are marked, so a reader can tell that
    // it has no drive type.
    for (FanCurveRecord& record : model.builtIn[std::size(kBuiltInFans) - 2]) {
        record.driveType = static_cast<uint32_t>(FanDriveType::NeverProgrammed);
    }
    PublishModel();
}

void ApplyFanProfile(uint32_t fanId, FanProfileKind kind, const FanCurve& values, FanDriveType drive, uint8_t stop) {
    const std::optional<size_t> index = SettingIndex(fanId);
    auto* settings = CachedVariable<FanSettings>(kFanSettingsName, kFanSettingsGuid);
    // Nothing has been changed up to here, so a refused call leaves settings, records and chip as
    // they were. Fan 20 accepts only the manual profile.
    if (!index || !settings || (fanId == kFifthFan && kind != FanProfileKind::Manual)) return;
    if (drive != FanDriveType::Type1) drive = FanDriveType::Type0;
    FanSettingsBlock& block = settings->fans[*index];
    FanCurveRecord& current = Current(fanId);
    FanCurveRecord& builtIn = BuiltIn(fanId, drive);
    const size_t driveIndex = static_cast<size_t>(drive);

    if (kind != FanProfileKind::FullSpeed) {
        // Choosing a profile fixes the drive type in the settings, which replaces Automatic. Full
        // speed sets its own mode below and leaves the stored profile as it was, to be found again
        // later.
        block.controlMode = drive == FanDriveType::Type1 ? FanControlMode::DriveType1 : FanControlMode::DriveType0;
    }
    current.profile = kind;
    if (kind == FanProfileKind::Manual) {
        if (OffersStop(fanId, drive)) block.stopEnabled = current.stopEnabled = stop;
        // Both copies take the curve: the built-in one is programmed below and restored by
        // SelectFanDriveType, and the current one is what other drivers see.
        builtIn.manual = current.manual = values;
        StoreManualCurve(block, values, driveIndex, current.minimumDuty);
    } else if (kind == FanProfileKind::FullSpeed) {
        block.controlMode = FanControlMode::FullSpeed;
    } else {
        block.profile = static_cast<uint8_t>(kind);
    }
    if (fanId == kFifthFan) return;

    // Without the chip's driver the settings still change, and the fan keeps what it runs.
    auto* protocol = LocateProtocol<HwMonChipProtocol>();
    if (!protocol) return;
    FanChip chip(*protocol);
    // Fans 14 to 17 become headers 1 to 4. The built-in record is passed because it matches the
    // requested drive type, while the current one may belong to the other type.
    ProgramFanCurve(chip, static_cast<uint8_t>(fanId - kFirstFanId + 1), builtIn, kind,
                    drive == FanDriveType::Type1 && stop == 1);
}

void SelectFanDriveType(uint32_t fanId, FanDriveType drive) {
    const std::optional<size_t> index = SettingIndex(fanId);
    if (!index) return;
    if (drive != FanDriveType::Type1) drive = FanDriveType::Type0;
    // The drive bits use indexes from 0, unlike FanChip's headers: fan 14 is 0, fan 17 is 3, and
    // fan 20 takes 5 although its setting index is 4.
    const uint8_t header = fanId == kFifthFan ? 5 : static_cast<uint8_t>(*index);
    SetFanHeaderDriveBits(header, drive == FanDriveType::Type1 ? FanHeaderDrive::Type1 : FanHeaderDrive::Type0);
    // Replaces the whole record: the profile and the stop flag are those of the last load, while
    // the manual curve is the last one applied for this drive type.
    Current(fanId) = BuiltIn(fanId, drive);
}

const FanCurveRecord* CurrentFanRecord(uint32_t fanId) {
    if (fanId < kFirstFanId || fanId > kLastFanId) return nullptr;
    return &Current(fanId);
}

size_t ControlledFanCount() {
    return Model().controlledFans;
}

FanCurve ScaleFanCurveToGraph(const FanCurve& curve, uint32_t width, uint32_t height) {
    FanCurve pixels{};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (size_t i = 0; i < kFanCurvePoints; ++i) {
        // Duties pass through whole percents. On a graph of 495 by 246, 40 degrees and duty 128
        // land at x 198 and y 123.
        const float percent = static_cast<float>(DutyToPercent(curve.duties[i]));
        pixels.temperatures[i] = Nearest(w * static_cast<float>(curve.temperatures[i]) / kFullScaleF);
        pixels.duties[i] = Nearest(h - percent * h / kFullScaleF);
    }
    return pixels;
}

FanCurve GraphToFanCurve(const FanCurve& pixels) {
    FanCurve curve{};
    constexpr float kWidth = kFanGraphWidth;
    constexpr float kHeight = kFanGraphHeight;
    for (size_t i = 0; i < kFanCurvePoints; ++i) {
        // Points dragged outside the graph are pulled to its edge, which also keeps the height
        // difference below from going negative. Pixel 198, 123 gives back 40 degrees and duty 128.
        const float x = static_cast<float>(std::min(pixels.temperatures[i], kFanGraphWidth));
        const float y = static_cast<float>(std::min(pixels.duties[i], kFanGraphHeight));
        curve.temperatures[i] = Nearest(x * kFullScaleF / kWidth);
        curve.duties[i] = PercentToDuty(Nearest((kHeight - y) * kFullScaleF / kHeight));
    }
    return curve;
}

}  // namespace foyer
