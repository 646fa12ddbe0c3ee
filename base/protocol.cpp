#include "base/protocol.h"

#include "base/pool.h"

namespace foyer {
namespace {

std::vector<EFI_HANDLE> SearchHandles(EFI_LOCATE_SEARCH_TYPE search, const EFI_GUID* guid) {
    size_t count = 0;
    EFI_HANDLE* handles = nullptr;
    if (EFI_ERROR(BootServices().LocateHandleBuffer(search, guid, nullptr, &count, &handles))) return {};
    const PoolPtr<EFI_HANDLE> owner(handles);
    return std::vector<EFI_HANDLE>(handles, handles + count);
}

}  // namespace

void* LocateInterface(const EFI_GUID& guid) {
    void* interface = nullptr;
    return EFI_ERROR(BootServices().LocateProtocol(&guid, nullptr, &interface)) ? nullptr : interface;
}

void* HandleInterface(EFI_HANDLE handle, const EFI_GUID& guid) {
    void* interface = nullptr;
    return EFI_ERROR(BootServices().HandleProtocol(handle, &guid, &interface)) ? nullptr : interface;
}

bool IsProtocolInstalled(const EFI_GUID& guid) {
    void* interface = nullptr;
    return !EFI_ERROR(BootServices().LocateProtocol(&guid, nullptr, &interface));
}

bool HandleHasProtocol(EFI_HANDLE handle, const EFI_GUID& guid) {
    void* interface = nullptr;
    return !EFI_ERROR(BootServices().HandleProtocol(handle, &guid, &interface));
}

std::vector<EFI_HANDLE> LocateHandles(const EFI_GUID& guid) {
    return SearchHandles(ByProtocol, &guid);
}

std::vector<EFI_HANDLE> LocateAllHandles() {
    return SearchHandles(AllHandles, nullptr);
}

std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> ProtocolOpenings(EFI_HANDLE handle, const EFI_GUID& guid) {
    EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* entries = nullptr;
    size_t count = 0;
    if (EFI_ERROR(BootServices().OpenProtocolInformation(handle, &guid, &entries, &count))) return {};
    const PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> owner(entries);
    return {entries, entries + count};
}

EFI_STATUS InstallInterface(EFI_HANDLE& handle, const EFI_GUID& guid, const void* interface) {
    return BootServices().InstallProtocolInterface(&handle, &guid, EFI_NATIVE_INTERFACE, const_cast<void*>(interface));
}

EFI_STATUS UninstallInterface(EFI_HANDLE handle, const EFI_GUID& guid, const void* interface) {
    return BootServices().UninstallProtocolInterface(handle, &guid, const_cast<void*>(interface));
}

void ConnectAllControllers() {
    for (EFI_HANDLE handle : LocateAllHandles()) BootServices().ConnectController(handle, nullptr, nullptr, true);
}

}  // namespace foyer
