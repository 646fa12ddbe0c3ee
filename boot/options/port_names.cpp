#include "boot/options/port_names.h"

#include <algorithm>

#include "base/hardware.h"
#include "base/protocol.h"
#include "boot/options/drives.h"
#include "boot/options/sata_controllers.h"
#include "boot/ports.h"
#include "engine/format.h"
#include "engine/options/records.h"
#include "engine/platform.h"
#include "uefi/disk.h"
#include "uefi/file_system.h"
#include "uefi/pci.h"

namespace foyer {
namespace {

using Connector = SataConnector;
constexpr Connector kIdeModeConnectors[] = {1, 2, 3, 4, 5, 6};

constexpr uint16_t kProcessorSataDeviceIds[] = {0x7901, 0x7904};
constexpr uint8_t kFixedSataDevice = 0x11;
constexpr uint8_t kSecondIdeFunction = 5;
constexpr size_t kLongestModel = 100;

struct M2Routing {
    std::optional<uint64_t> pinRegister;
    uint32_t channel;
};

M2Routing M2RoutingOf(const PCI_DEVICE_PATH& pci) {
    if (pci.Device == kFixedSataDevice) return {0xFED81676, 1};
    if (pci.Function == 2) return {0xFED8161A, 3};
    switch (GetCpuGeneration()) {
    case 3:
    case 4: return {0xFED8161A, 1};
    case 5: return {0xFED8173E, 5};
    default: return {std::nullopt, 1};
    }
}

bool IsOnM2Socket(const PCI_DEVICE_PATH& pci, uint32_t channel) {
    const M2Routing routing = M2RoutingOf(pci);
    return channel == routing.channel && (!routing.pinRegister || IsM2PinLow(*routing.pinRegister)) &&
           IsM2PinLow(kCommonM2PinRegister);
}

std::optional<Connector> SataDiskConnector(const DevicePath& disk, const PCI_DEVICE_PATH& pci, uint32_t channel) {
    auto* pciIo = HandleProtocol<EFI_PCI_IO_PROTOCOL>(disk.Locate(EFI_PCI_IO_PROTOCOL::kGuid));
    uint32_t id = 0;
    if (!pciIo || EFI_ERROR(pciIo->Pci.Read(pciIo, EfiPciIoWidthUint32, 0, 1, &id))) return std::nullopt;

    if (IsChipsetSata(pci, id)) return ConnectorOfChannel(kChipsetConnectors, channel);
    const bool isProcessorSata = (pci.Device == kFixedSataDevice && pci.Function == 0) ||
                                 (pci.Device == 0 && (pci.Function == 0 || pci.Function == 2) &&
                                  std::ranges::count(kProcessorSataDeviceIds, id >> 16) != 0);
    if (!isProcessorSata) return std::nullopt;
    return IsOnM2Socket(pci, channel) ? kM2Connector : ConnectorOfChannel(kProcessorConnectors, channel);
}

// By the connector's number as the board prints it, from 1; nothing for a drive on no known connector.
std::optional<Connector> DrivePortNumber(EFI_HANDLE disk) {
    const DevicePath path = DevicePath::Of(disk);
    std::optional<PCI_DEVICE_PATH> pci;
    uint8_t bus = 0;
    for (const DevicePathNode& node : path.Nodes()) {
        if (node.Is(HARDWARE_DEVICE_PATH, HW_PCI_DP)) pci = node.As<PCI_DEVICE_PATH>();
        if (node.type == MESSAGING_DEVICE_PATH) bus = node.subType;
    }
    auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(disk);
    uint32_t channel = 0, device = 0;
    if (!pci || !info || EFI_ERROR(info->WhichIde(info, &channel, &device))) return std::nullopt;
    if (bus == MSG_NVME_NAMESPACE_DP) return std::nullopt;
    if (bus != MSG_ATAPI_DP) return SataDiskConnector(path, *pci, channel);
    return ConnectorOfChannel(kIdeModeConnectors,
                              channel + 2 * (size_t{device} + (pci->Function == kSecondIdeFunction ? 2 : 0)));
}

// The disk's own driver may name it, or else the driver of a controller above it.
std::u16string DriveModelText(EFI_HANDLE disk) {
    std::optional<std::u16string> model = GetControllerName(disk).text;
    for (DevicePath path = DevicePath::Of(disk); !model && !path.IsEmpty();) {
        path = WithoutLastNode(path);
        if (const EFI_HANDLE parent = path.Locate(EFI_DEVICE_PATH_PROTOCOL::kGuid)) {
            model = GetControllerName(parent, disk).text;
        }
    }
    return WithoutTrailingBlanks(model.value_or(u"").substr(0, kLongestModel));
}

std::optional<std::u16string> BootOptionPortName(const DevicePath& shortPath, const std::u16string& description) {
    const std::optional<DevicePath> path = ExpandHardDrivePath(shortPath);
    if (!path) return std::nullopt;
    if (!path->Locate(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) return Format(u"%s (Drive not present)", description);
    const EFI_HANDLE partition = path->Locate(EFI_BLOCK_IO_PROTOCOL::kGuid);
    const EFI_HANDLE disk = WholeDiskHandle(partition);
    if (disk == partition) return std::nullopt;

    const std::u16string model = DriveModelText(disk);
    const std::optional<Connector> connector = DrivePortNumber(disk);
    if (!connector) return model.empty() ? description : Format(u"%s (%s)", description, model);
    if (*connector == kM2Connector) return Format(u"%s (M.2: %s)", description, model);
    return Format(u"%s (SATA6G_%d: %s)", description, *connector, model);
}

}  // namespace

void RenameBootOptionsByPort() {
    for (BootOptionRecord& option : BootOptions().records) {
        option.description = BootOptionPortName(option.devicePath, option.description).value_or(option.description);
    }
}

}  // namespace foyer
