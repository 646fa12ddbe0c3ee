#include "boot/options/device_repair.h"

#include <algorithm>

#include "base/pool.h"
#include "base/protocol.h"
#include "base/result.h"
#include "uefi/driver_model.h"
#include "uefi/hii.h"

namespace foyer {
namespace {

std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> DriverOpenings(EFI_HANDLE handle) {
    EFI_GUID** protocols = nullptr;
    size_t count = 0;
    if (EFI_ERROR(BootServices().ProtocolsPerHandle(handle, &protocols, &count))) return {};
    const PoolPtr<EFI_GUID*> owner(protocols);
    std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> openings;
    for (const EFI_GUID* protocol : std::span(protocols, count)) {
        for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& opening : ProtocolOpenings(handle, *protocol)) {
            if (opening.Attributes & (EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER)) {
                openings.push_back(opening);
            }
        }
    }
    return openings;
}

// Follows the openings from every driver that reports its health, and from the agents of those in turn.
bool IsRelatedToHealthDriver(EFI_HANDLE device) {
    std::vector<EFI_HANDLE> reached = LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid);
    for (size_t i = 0; i < reached.size(); ++i) {
        for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& opening : DriverOpenings(reached[i])) {
            if (opening.AgentHandle == device || opening.ControllerHandle == device) return true;
            if (std::ranges::count(reached, opening.AgentHandle) == 0) reached.push_back(opening.AgentHandle);
        }
    }
    return false;
}

// The protocol belongs to the driver that manages the device: the agent of one of the device's openings. A device
// that reports on itself is taken as its own driver.
EFI_DRIVER_HEALTH_PROTOCOL* HealthDriverOf(EFI_HANDLE device) {
    for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& opening : DriverOpenings(device)) {
        if (auto* health = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(opening.AgentHandle)) return health;
    }
    auto* own = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(device);
    return own && IsRelatedToHealthDriver(device) ? own : nullptr;
}

Result<EFI_DRIVER_HEALTH_STATUS> HealthOf(EFI_DRIVER_HEALTH_PROTOCOL& health, EFI_HANDLE device) {
    EFI_DRIVER_HEALTH_STATUS status = EfiDriverHealthStatusFailed;
    RETURN_IF_ERROR(health.GetHealthStatus(&health, device, nullptr, &status, nullptr, nullptr));
    return status;
}

}  // namespace

EFI_STATUS RepairFailedBootDevice(const DevicePath& path) {
    const EFI_HANDLE device = path.Locate(EFI_DEVICE_PATH_PROTOCOL::kGuid);
    if (!device) return EFI_NOT_FOUND;
    EFI_DRIVER_HEALTH_PROTOCOL* health = HealthDriverOf(device);
    if (!health) return EFI_UNSUPPORTED;

    const Result<EFI_DRIVER_HEALTH_STATUS> before = HealthOf(*health, device);
    RETURN_IF_ERROR(before.Status());
    if (!IsProtocolInstalled(EFI_FORM_BROWSER2_PROTOCOL::kGuid)) return EFI_NOT_FOUND;
    if (*before == EfiDriverHealthStatusRepairRequired && EFI_ERROR(health->Repair(health, device, nullptr, nullptr))) {
        return EFI_UNSUPPORTED;
    }
    const Result<EFI_DRIVER_HEALTH_STATUS> after = HealthOf(*health, device);
    return after && *after == EfiDriverHealthStatusHealthy ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

}  // namespace foyer
