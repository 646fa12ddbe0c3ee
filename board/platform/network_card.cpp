#include "board/platform/network_card.h"

#include "base/firmware.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "board/log.h"
#include "foyer/network_variables.h"
#include "uefi/device_path.h"
#include "uefi/managed_network.h"
#include "uefi/pci.h"

namespace foyer::board {
namespace {

constexpr EFI_GUID kIp4Config2Guid = "5B446ED1-E30B-4FAA-871A-3654ECA36080"_guid;

bool StackEnabled() {
    const auto stack = ReadVariableAs<NetworkStackVar>(NetworkStackVar::kName, NetworkStackVar::kGuid);
    const auto setup = ReadVariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid);
    return stack && setup && NetworkStackEnabled(*stack, *setup);
}

// The PCI device under a network service, whose driver brought the whole stack up.
EFI_HANDLE CardOf(EFI_HANDLE service) {
    const auto* path = HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(service);
    EFI_HANDLE card = nullptr;
    if (path == nullptr || EFI_ERROR(BootServices().LocateDevicePath(&EFI_PCI_IO_PROTOCOL::kGuid, &path, &card))) {
        return nullptr;
    }
    return card;
}

}  // namespace

EFI_STATUS PrepareNetworkCards() {
    const std::vector<EFI_HANDLE> services = LocateHandles(EFI_MANAGED_NETWORK_SERVICE_BINDING_PROTOCOL_GUID);
    if (!StackEnabled()) {
        for (EFI_HANDLE service : services) {
            if (EFI_HANDLE card = CardOf(service)) BootServices().DisconnectController(card, nullptr, nullptr);
        }
        if (!services.empty()) Log("board: network stack off");
        return EFI_SUCCESS;
    }
    // A marker only: nothing calls the old protocol's services.
    for (EFI_HANDLE card : LocateHandles(kIp4Config2Guid)) {
        if (!HandleHasProtocol(card, EFI_IP4_CONFIG_PROTOCOL_GUID)) {
            RETURN_IF_ERROR(InstallInterface(card, EFI_IP4_CONFIG_PROTOCOL_GUID, nullptr));
        }
    }
    if (!services.empty()) Log("board: network stack on");
    return EFI_SUCCESS;
}

}  // namespace foyer::board
