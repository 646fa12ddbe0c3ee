#include <algorithm>
#include <array>

#include "base/device_path.h"
#include "base/protocol.h"
#include "hwmon/board_info.h"
#include "uefi/pci.h"

namespace foyer {
namespace {

struct StoragePort {
    std::u16string label;
    std::u16string text;
};

std::array<StoragePort, kStoragePortCount>& Ports() {
    static std::array<StoragePort, kStoragePortCount> ports;
    return ports;
}

std::u16string PortName(size_t port) {
    return port + 1 == kStoragePortCount ? u"M.2: " : u"SATA6G_" + std::u16string(1, u'1' + port) + u": ";
}

constexpr uint16_t kAhciClass = 0x0106;
constexpr uint16_t kNvmeClass = 0x0108;
constexpr uint32_t kClassWordOffset = 0x0A;
// The chipset's own SATA functions, which the simplified page counts as connectors rather than as an add-on card.
constexpr uint32_t kChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43BD1022, 0x43C81022};
constexpr uint8_t kChipsetSataFunction = 1;

}  // namespace

bool IsAhciOrNvmeController(const DevicePath& path) {
    std::optional<PCI_DEVICE_PATH> pci;
    for (const DevicePathNode& node : path.Nodes()) {
        if (node.Is(HARDWARE_DEVICE_PATH, HW_PCI_DP)) pci = node.As<PCI_DEVICE_PATH>();
    }
    auto* pciIo = HandleProtocol<EFI_PCI_IO_PROTOCOL>(path.Locate(EFI_PCI_IO_PROTOCOL::kGuid));
    if (!pci || !pciIo) return false;
    uint32_t id = 0;
    uint16_t classWord = 0;
    if (EFI_ERROR(pciIo->Pci.Read(pciIo, EfiPciIoWidthUint32, 0, 1, &id)) ||
        EFI_ERROR(pciIo->Pci.Read(pciIo, EfiPciIoWidthUint16, kClassWordOffset, 1, &classWord))) {
        return false;
    }
    if (classWord != kAhciClass && classWord != kNvmeClass) return false;
    return !(pci->Device == 0 && pci->Function == kChipsetSataFunction && std::ranges::count(kChipsetSataIds, id) != 0);
}

void BuildStoragePortList() {
    for (size_t port = 0; port < kStoragePortCount; ++port) {
        Ports()[port] = {.label = kLabelMark + PortName(port), .text = std::u16string(kValueMark) + u"N/A"};
    }
}

std::u16string StoragePortLabel(size_t port) {
    return port < kStoragePortCount ? Ports()[port].label : std::u16string();
}

std::u16string StoragePortText(size_t port) {
    return port < kStoragePortCount ? Ports()[port].text : std::u16string();
}

}  // namespace foyer
