#include "board/fans/fan_calibration.h"

#include <array>

#include "base/event.h"
#include "base/variable.h"
#include "board/fans/thermal_model.h"
#include "board/log.h"
#include "foyer/fan_settings.h"

namespace foyer::board {
namespace {

// The CPU fan is a small one that needs more to start than the chassis fans.
constexpr uint8_t kStallPercent[kChipFanCount] = {30, 24, 26, 22};

FanCalibrationState TunedDriveType(size_t header) {
    const auto detection = ReadVariableAs<FanDetection>(kFanDetectionName, kFanSettingsGuid).ValueOr({});
    const uint8_t detected = header == 0 ? detection.cpuFan : detection.chassisFans[header - 1];
    return detected == 1 ? FanCalibrationState::DriveType1 : FanCalibrationState::DriveType0;
}

// Headers without a fan keep what an earlier tuning found.
void TuneAllFans() {
    FanCalibration found = ReadVariableAs<FanCalibration>(kFanCalibrationName, kFanCalibrationGuid).ValueOr({});
    FanCalibrationFlags tuned =
        ReadVariableAs<FanCalibrationFlags>(kFanCalibrationFlagsName, kFanSettingsGuid).ValueOr({});
    for (size_t header = 0; header < kChipFanCount; ++header) {
        if (!HeaderConnected(header)) continue;
        found.minimumDutyPercent[header] = StallPercent(header);
        tuned.fans[header] = TunedDriveType(header);
    }
    const EFI_STATUS data = WriteVariable(kFanCalibrationName, kFanCalibrationGuid, kStoredBootOnly, AsBytes(found));
    const EFI_STATUS flags = WriteVariable(kFanCalibrationFlagsName, kFanSettingsGuid, kStoredBootOnly, AsBytes(tuned));
    Log("fans: tuned, %s", EFI_ERROR(data) || EFI_ERROR(flags) ? "not stored" : "stored");
}

}  // namespace

uint8_t StallPercent(size_t header) {
    return header < kChipFanCount ? kStallPercent[header] : 0;
}

EFI_STATUS InstallFanCalibration() {
    static Event request;
    auto event = Event::OnProtocol(kTuneAllFansRequestGuid, TuneAllFans);
    if (!event) return event.Status();
    request = std::move(*event);
    return EFI_SUCCESS;
}

}  // namespace foyer::board
