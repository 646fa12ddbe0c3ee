#include <algorithm>
#include <array>

#include "base/buffer.h"
#include "base/device_path.h"
#include "base/protocol.h"
#include "base/text.h"
#include "boot/options/sata_controllers.h"
#include "foyer/readout_protocols.h"
#include "hwmon/ata_identify.h"
#include "hwmon/board_info.h"
#include "uefi/disk.h"
#include "uefi/pci.h"

namespace foyer {
namespace {

struct StoragePort {
    std::u16string label;
    std::u16string text;
};

// One record for each connector, as BuildStoragePortList last found them.
using StoragePortTable = std::array<StoragePort, kStoragePortCount>;

StoragePortTable& Ports() {
    static StoragePortTable ports;
    return ports;
}

constexpr size_t kM2Port = kStoragePortCount - 1;

std::u16string PortName(size_t port) {
    return port == kM2Port ? u"M.2: " : u"SATA6G_" + UnsignedText(port + 1) + u": ";
}

constexpr uint16_t kAhciClass = 0x0106;
constexpr uint16_t kNvmeClass = 0x0108;
constexpr uint32_t kClassWordOffset = 0x0A;
constexpr uint8_t kSubClassOffset = 0x0A;
constexpr uint8_t kSecondaryBusOffset = 0x19;
constexpr uint16_t kNoFunction = 0xFFFF;  // what the vendor id of an empty location reads
constexpr uint8_t kIdeSubClass = 0x01;    // a SATA controller set to its IDE mode
constexpr uint8_t kSecondIdeFunction = 5;

struct PciLocation {
    uint8_t device, function;
};

// The processor's own SATA controller: on bus 0 on the oldest generation, else behind a bridge of its own.
struct ProcessorSata {
    uint32_t family;
    PciLocation location;                   // of the controller, or of its bridge
    std::optional<uint8_t> bridgeFunction;  // the controller's function of device 0 behind the bridge
    uint64_t m2PinRegister;
    uint32_t m2Channel;  // the channel that the M.2 socket can take over
};
constexpr ProcessorSata kProcessorSata[] = {
    {0x00660F00, {0x11, 0}, std::nullopt, 0xFED81676, 1},
    {0x00800F00, {8, 1}, 2, 0xFED8161A, 3},
    {0x00810F00, {8, 2}, 0, 0xFED8161A, 1},
    {0x00870F00, {8, 3}, 0, 0xFED8173E, 5},
};

// The bridge towards the chipset, behind which its SATA function sits in one of the chipset's slots.
struct ChipsetBridge {
    uint32_t family;
    PciLocation location;
};
constexpr ChipsetBridge kChipsetBridges[] = {
    {0x00660F00, {2, 4}}, {0x00800F00, {1, 3}}, {0x00810F00, {1, 2}}, {0x00820F00, {1, 2}}, {0x00870F00, {1, 3}},
};
// The bridges of the slots that the storage slot record names by index.
constexpr PciLocation kSlotBridges[] = {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {1, 1}, {1, 2}, {1, 3}};

template <typename Row, size_t N>
const Row* RowOfThisProcessor(const Row (&rows)[N]) {
    const auto found = std::ranges::find_if(rows, [](const Row& row) { return IsDesktopProcessorOf(row.family); });
    return found == std::end(rows) ? nullptr : found;
}

bool Is(const PCI_DEVICE_PATH& node, PciLocation location) {
    return node.Device == location.device && node.Function == location.function;
}

// Configuration reads through the root bridge, by bus, device and function.
class PciConfiguration {
public:
    explicit PciConfiguration(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL& rootBridge) : rootBridge_(rootBridge) {}

    // Nothing where no function answers.
    std::optional<uint8_t> Byte(uint8_t bus, PciLocation at, uint8_t offset) const {
        uint16_t vendor = 0;
        uint8_t value = 0;
        if (!Read(bus, at, 0, EfiPciWidthUint16, &vendor) || vendor == kNoFunction ||
            !Read(bus, at, offset, EfiPciWidthUint8, &value)) {
            return std::nullopt;
        }
        return value;
    }

    // The subclass of function `function` of device 0 on the bus behind the bridge.
    std::optional<uint8_t> SubClassBehind(PciLocation bridge, uint8_t function) const {
        const std::optional<uint8_t> bus = Byte(0, bridge, kSecondaryBusOffset);
        return bus ? Byte(*bus, {0, function}, kSubClassOffset) : std::nullopt;
    }

private:
    bool Read(uint8_t bus, PciLocation at, uint8_t offset, EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL_WIDTH width,
              void* value) const {
        const uint64_t address = EFI_PCI_ADDRESS(bus, at.device, at.function, offset);
        return rootBridge_.Pci.Read && !EFI_ERROR(rootBridge_.Pci.Read(&rootBridge_, width, address, 1, value));
    }

    EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL& rootBridge_;
};

// Where a disk hangs, as far as the connectors go.
struct DiskController {
    bool processors;  // else the chipset's
    uint8_t subClass;
    uint8_t function;  // of the path's first PCI node
};

struct ScanContext {
    const ProcessorSata& processorSata;
    const ChipsetBridge& chipsetBridge;
    PciConfiguration pci;
};

// The bridge of the chipset's SATA slot, which the board's slot record names; nothing when it names none.
std::optional<PciLocation> ChipsetSlotBridge() {
    const auto* slots = LocateProtocol<StorageSlotInfoProtocol>();
    if (!slots || !slots->slots) return std::nullopt;
    const uint8_t index = slots->slots->secondControllerBridge;
    if (index >= std::size(kSlotBridges)) return std::nullopt;
    return kSlotBridges[index];
}

std::optional<DiskController> ControllerOf(const ScanContext& scan, const DevicePath& path) {
    const std::optional<DevicePathNode> node = path.Find(HARDWARE_DEVICE_PATH, HW_PCI_DP);
    const std::optional<PCI_DEVICE_PATH> first = node ? node->As<PCI_DEVICE_PATH>() : std::nullopt;
    if (!first) return std::nullopt;

    std::optional<uint8_t> subClass;
    const bool processors = Is(*first, scan.processorSata.location);
    if (processors) {
        const ProcessorSata& sata = scan.processorSata;
        subClass = sata.bridgeFunction ? scan.pci.SubClassBehind(sata.location, *sata.bridgeFunction)
                                       : scan.pci.Byte(0, sata.location, kSubClassOffset);
    } else if (Is(*first, scan.chipsetBridge.location)) {
        // An add-on card in the chipset's slots has connectors of its own, which are not the board's.
        if (IsAhciOrNvmeController(path)) return std::nullopt;
        // Without the slot record only the chipset's disks go unplaced; the processor's are still found, whatever
        // order the disks come in.
        const std::optional<PciLocation> slot = ChipsetSlotBridge();
        if (slot) subClass = scan.pci.SubClassBehind(*slot, kChipsetSataFunction);
    }
    if (!subClass) return std::nullopt;
    return DiskController{.processors = processors, .subClass = *subClass, .function = first->Function};
}

// In IDE mode the two devices of each channel are two connectors, the second and third exchanged; the second IDE
// function carries the connectors after the first four.
std::optional<size_t> IdeModePort(const DiskController& controller, uint32_t channel, uint32_t device) {
    uint64_t port = uint64_t{device} + 2 * uint64_t{channel};
    if (port == 1 || port == 2) port = 3 - port;
    if (controller.function == kSecondIdeFunction) port += 4;
    return port < kStoragePortCount ? std::optional<size_t>(port) : std::nullopt;
}

std::optional<size_t> PortOf(const ScanContext& scan, const DiskController& controller, uint32_t channel,
                             uint32_t device) {
    if (controller.subClass == kIdeSubClass) return IdeModePort(controller, channel, device);
    std::optional<SataConnector> connector;
    if (!controller.processors) {
        connector = ConnectorOfChannel(kChipsetConnectors, channel);
    } else if (channel == scan.processorSata.m2Channel && IsM2PinLow(scan.processorSata.m2PinRegister) &&
               IsM2PinLow(kCommonM2PinRegister)) {
        connector = kM2Connector;
    } else {
        connector = ConnectorOfChannel(kProcessorConnectors, channel);
    }
    if (!connector || *connector > kStoragePortCount) return std::nullopt;
    return size_t{*connector} - 1;
}

// The disk's identify data, in a larger buffer where its driver asks for one.
std::optional<AtaIdentity> IdentityOf(EFI_DISK_INFO_PROTOCOL& info) {
    Result<Buffer> data = Buffer::Allocate(kAtaIdentifySize);
    if (!data) return std::nullopt;
    auto size = static_cast<uint32_t>(data->size());
    EFI_STATUS status = info.Identify(&info, data->data(), &size);
    if (status == EFI_BUFFER_TOO_SMALL && size > data->size() && !EFI_ERROR(data->Resize(size))) {
        status = info.Identify(&info, data->data(), &size);
    }
    if (EFI_ERROR(status)) return std::nullopt;
    return ParseAtaIdentify(Bytes(*data).first(std::min<size_t>(size, data->size())));
}

std::u16string DriveText(const AtaIdentity& drive) {
    constexpr uint64_t kGigabyte = 1000000000;
    constexpr uint64_t kTenthGigabyte = kGigabyte / 10;
    std::u16string text = kValueMark + Widen(drive.model);
    if (drive.packetDevice) return text + u" ATAPI";
    return text + u" (" + UnsignedText(drive.capacityBytes / kGigabyte) + u"." +
           UnsignedText(drive.capacityBytes % kGigabyte / kTenthGigabyte) + u"GB)";
}

void PlaceDisk(const ScanContext& scan, EFI_HANDLE disk) {
    const DevicePath path = DevicePath::Of(disk);
    auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(disk);
    if (!info || !info->WhichIde || !info->Identify || !path.Find(MESSAGING_DEVICE_PATH, MSG_SATA_DP)) return;
    const std::optional<DiskController> controller = ControllerOf(scan, path);
    uint32_t channel = 0, device = 0;
    if (!controller || EFI_ERROR(info->WhichIde(info, &channel, &device))) return;
    const std::optional<size_t> port = PortOf(scan, *controller, channel, device);
    const std::optional<AtaIdentity> drive = port ? IdentityOf(*info) : std::nullopt;
    // Each connector keeps its own label: an optical drive in the M.2 socket is still on "M.2", which has no
    // SATA6G number.
    if (drive) Ports()[*port].text = DriveText(*drive);
}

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
    return (classWord == kAhciClass || classWord == kNvmeClass) && !IsChipsetSata(*pci, id, kMonitoredChipsetSataIds);
}

// The drives on the processor's SATA controller and on the chipset's SATA function, by the connector they are on.
void BuildStoragePortList() {
    for (size_t port = 0; port < kStoragePortCount; ++port) {
        Ports()[port] = {.label = kLabelMark + PortName(port), .text = std::u16string(kValueMark) + u"N/A"};
    }
    const ProcessorSata* processorSata = RowOfThisProcessor(kProcessorSata);
    const ChipsetBridge* chipsetBridge = RowOfThisProcessor(kChipsetBridges);
    auto* rootBridge = LocateProtocol<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>();
    if (!processorSata || !chipsetBridge || !rootBridge) return;
    const ScanContext scan{
        .processorSata = *processorSata, .chipsetBridge = *chipsetBridge, .pci = PciConfiguration(*rootBridge)};
    for (const EFI_HANDLE disk : LocateHandles(EFI_DISK_INFO_PROTOCOL::kGuid)) PlaceDisk(scan, disk);
}

std::u16string StoragePortLabel(size_t port) {
    return port < kStoragePortCount ? Ports()[port].label : std::u16string();
}

std::u16string StoragePortText(size_t port) {
    return port < kStoragePortCount ? Ports()[port].text : std::u16string();
}

}  // namespace foyer
