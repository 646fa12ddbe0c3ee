#include "hwmon/setup_cache.h"

#include "base/protocol.h"

namespace foyer {

SetupServiceProtocol* SetupService() {
    return LocateProtocol<SetupServiceProtocol>();
}

void* FindCachedVariable(const char16_t* name, const EFI_GUID& guid, size_t minimumSize) {
    SetupServiceProtocol* service = SetupService();
    if (!service || !service->FindVariable) return nullptr;
    void* data = nullptr;
    uint64_t size = 0;
    if (EFI_ERROR(service->FindVariable(name, &guid, &data, &size)) || !data || size < minimumSize) return nullptr;
    return data;
}

}  // namespace foyer
