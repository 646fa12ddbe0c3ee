#include "boot/flow/setting_updates.h"

#include "base/variable.h"
#include "foyer/setup_variable.h"

namespace foyer {

void CountSettingUpdates() {
    const uint32_t count = ReadVariableAs<uint32_t>(kSettingUpdateCountName, kSetupVariableGuid).ValueOr(0) + 1;
    WriteVariable(kSettingUpdateCountName, kSetupVariableGuid, kStoredRuntime, AsBytes(count));
}

void LoadDefaultsHandler(const VariableCache& defaults, const std::optional<Confirmation>& confirmation) {
    LoadDefaultValues(defaults, confirmation);
}

}  // namespace foyer
