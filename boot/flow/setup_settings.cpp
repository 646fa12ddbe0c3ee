#include "boot/flow/setup_settings.h"

#include "base/protocol.h"
#include "foyer/setup_service.h"

namespace foyer {

SetupVariable* SetupSettingsInSetup() {
    auto* service = LocateProtocol<SetupServiceProtocol>();
    void* data = nullptr;
    uint64_t size = 0;
    if (service == nullptr || EFI_ERROR(service->FindVariable(kSetupVariableName, &kSetupVariableGuid, &data, &size)) ||
        size < sizeof(SetupVariable))
        return nullptr;
    return static_cast<SetupVariable*>(data);
}

}  // namespace foyer
