#include "boot/options/special_items.h"

#include "boot/driver_health.h"
#include "boot/options/launch.h"
#include "boot/security/drive_security.h"
#include "engine/options/legacy_order.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"

namespace foyer {
namespace {

constexpr char16_t kPathSeparator = u'|';

void SelectBbsGroup(size_t index) {
    SetCurrentBbsGroup(index);
    const BootOptionRecord* group = CurrentBbsGroup();
    const auto deviceCount = static_cast<uint16_t>(group ? group->bbsDevices.size() : 0);
    WriteVariableCache(var::kBbsDeviceCount, 0, AsBytes(deviceCount));
}

}  // namespace

void PrepareSpecialDestination(ControlRecord& control, const ConditionValue& condition) {
    switch (condition.record->kind) {
    case SpecialKind::DriverCallback: SendChangedCallback(control.handle, condition.value, 0); break;
    case SpecialKind::BbsGroup: SelectBbsGroup(condition.value); break;
    case SpecialKind::DriveSecurity: LoadDriveSecurityStatus(condition.value); break;
    case SpecialKind::DriverHealth: RefreshDriverHealthCount(condition.value); break;
    case SpecialKind::ControllerHealth: ProcessDriverHealthEntry(control, condition.value); break;
    default: break;
    }
}

bool BootSpecialProgram(const SpecialControlRecord& record) {
    if (record.bootsVolumeFile && !EFI_ERROR(BootFirmwareVolumeFile(record.guid))) return true;
    if (!record.bootsFilePath) return false;

    for (std::u16string_view rest = record.paths; !rest.empty();) {
        const std::u16string_view path = rest.substr(0, rest.find(kPathSeparator));
        if (!path.empty() && !EFI_ERROR(BootFilePathOnAnyMedia(path))) return true;
        rest.remove_prefix(std::min(path.size() + 1, rest.size()));
    }
    return false;
}

}  // namespace foyer
