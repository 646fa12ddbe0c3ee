// Finding and offering protocols. A protocol's struct names its GUID as `kGuid`.
#pragma once

#include <vector>

#include "base/firmware.h"

namespace foyer {

// These give null when the protocol is not there.
void* LocateInterface(const EFI_GUID& guid);
void* HandleInterface(EFI_HANDLE handle, const EFI_GUID& guid);

template <typename Protocol>
Protocol* LocateProtocol(const EFI_GUID& guid = Protocol::kGuid) {
    return static_cast<Protocol*>(LocateInterface(guid));
}

template <typename Protocol>
Protocol* HandleProtocol(EFI_HANDLE handle, const EFI_GUID& guid = Protocol::kGuid) {
    return static_cast<Protocol*>(HandleInterface(handle, guid));
}

// These also see a marker, which is a protocol whose interface is null.
bool IsProtocolInstalled(const EFI_GUID& guid);
bool HandleHasProtocol(EFI_HANDLE handle, const EFI_GUID& guid);

std::vector<EFI_HANDLE> LocateHandles(const EFI_GUID& guid);
std::vector<EFI_HANDLE> LocateAllHandles();

// Who has opened one of a handle's protocols, and how.
std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> ProtocolOpenings(EFI_HANDLE handle, const EFI_GUID& guid);

// A null `handle` is set to a new one.
EFI_STATUS InstallInterface(EFI_HANDLE& handle, const EFI_GUID& guid, const void* interface);
EFI_STATUS UninstallInterface(EFI_HANDLE handle, const EFI_GUID& guid, const void* interface);

template <typename Protocol>
EFI_STATUS InstallProtocol(EFI_HANDLE& handle, const Protocol& interface) {
    return InstallInterface(handle, Protocol::kGuid, &interface);
}

// On a handle of its own.
template <typename Protocol>
EFI_STATUS InstallProtocol(const Protocol& interface) {
    EFI_HANDLE handle = nullptr;
    return InstallProtocol(handle, interface);
}

template <typename Protocol>
EFI_STATUS UninstallProtocol(EFI_HANDLE handle, const Protocol& interface) {
    return UninstallInterface(handle, Protocol::kGuid, &interface);
}

// Starts every driver that can start, on every device.
void ConnectAllControllers();

}  // namespace foyer
