// Who has opened which protocol, and the starting and stopping of drivers on controllers.
#include "uefi/driver_model.h"

#include <algorithm>

#include "base/protocol.h"
#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

struct Opening {
    EFI_HANDLE handle;
    EFI_GUID guid;
    EFI_OPEN_PROTOCOL_INFORMATION_ENTRY by;
};
[[clang::no_destroy]] std::vector<Opening> openings;

EFI_STATUS EFIAPI OpenProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface, EFI_HANDLE agent,
                               EFI_HANDLE controller, uint32_t attributes) {
    void* ignored = nullptr;
    if (attributes == EFI_OPEN_PROTOCOL_TEST_PROTOCOL) return BootServices().HandleProtocol(handle, guid, &ignored);
    RETURN_IF_ERROR(BootServices().HandleProtocol(handle, guid, interface));
    constexpr uint32_t kSoleUse = EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_EXCLUSIVE;
    for (const Opening& other : openings) {
        if (other.handle != handle || other.guid != *guid) continue;
        if ((attributes & EFI_OPEN_PROTOCOL_BY_DRIVER) && (other.by.Attributes & kSoleUse)) {
            return other.by.AgentHandle == agent ? EFI_ALREADY_STARTED : EFI_ACCESS_DENIED;
        }
    }
    if (agent) openings.push_back({handle, *guid, {agent, controller, attributes, 1}});
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CloseProtocol(EFI_HANDLE handle, const EFI_GUID* guid, EFI_HANDLE agent, EFI_HANDLE controller) {
    const size_t closed = std::erase_if(openings, [&](const Opening& opening) {
        return opening.handle == handle && opening.guid == *guid && opening.by.AgentHandle == agent &&
               opening.by.ControllerHandle == controller;
    });
    return closed != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                                          EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** buffer, size_t* count) {
    if (!HandleHasProtocol(handle, *guid)) return EFI_NOT_FOUND;
    std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> entries;
    for (const Opening& opening : openings) {
        if (opening.handle == handle && opening.guid == *guid) entries.push_back(opening.by);
    }
    *buffer = static_cast<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY*>(NewPoolCopy(AsBytes(entries)));
    *count = entries.size();
    return EFI_SUCCESS;
}

std::vector<EFI_DRIVER_BINDING_PROTOCOL*> Drivers() {
    std::vector<EFI_DRIVER_BINDING_PROTOCOL*> drivers;
    for (EFI_HANDLE handle : LocateHandles(EFI_DRIVER_BINDING_PROTOCOL::kGuid)) {
        drivers.push_back(HandleProtocol<EFI_DRIVER_BINDING_PROTOCOL>(handle));
    }
    std::ranges::stable_sort(drivers, std::greater(), &EFI_DRIVER_BINDING_PROTOCOL::Version);
    return drivers;
}

EFI_STATUS EFIAPI ConnectController(EFI_HANDLE controller, EFI_HANDLE*, const EFI_DEVICE_PATH_PROTOCOL* rest, bool) {
    if (!controller) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::ConnectController));
    EFI_STATUS status = EFI_NOT_FOUND;
    for (auto* driver : Drivers()) {
        if (EFI_ERROR(driver->Supported(driver, controller, rest))) continue;
        if (!EFI_ERROR(driver->Start(driver, controller, rest))) status = EFI_SUCCESS;
    }
    return status;
}

EFI_STATUS EFIAPI DisconnectController(EFI_HANDLE controller, EFI_HANDLE onlyDriver, EFI_HANDLE) {
    if (!controller) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::DisconnectController));
    for (auto* driver : Drivers()) {
        const bool manages = std::ranges::any_of(openings, [&](const Opening& opening) {
            return opening.handle == controller && opening.by.AgentHandle == driver->DriverBindingHandle &&
                   (opening.by.Attributes & EFI_OPEN_PROTOCOL_BY_DRIVER);
        });
        if (manages && (!onlyDriver || onlyDriver == driver->DriverBindingHandle)) {
            RETURN_IF_ERROR(driver->Stop(driver, controller, 0, nullptr));
        }
    }
    return EFI_SUCCESS;
}

}  // namespace

void InstallDriverModelServices(EFI_BOOT_SERVICES& boot) {
    boot.OpenProtocol = OpenProtocol;
    boot.CloseProtocol = CloseProtocol;
    boot.OpenProtocolInformation = OpenProtocolInformation;
    boot.ConnectController = ConnectController;
    boot.DisconnectController = DisconnectController;
}

}  // namespace foyer::test
