#include "board/platform/ahci_bus.h"

#include <array>
#include <deque>

#include "base/protocol.h"
#include "board/log.h"
#include "foyer/ahci_bus.h"
#include "uefi/disk.h"

namespace foyer::board {
namespace {

constexpr uint16_t kDirectlyAttached = 0xFFFF;  // the port multiplier port of a drive without one
constexpr uint16_t kPacketDevice = 1u << 15;    // in the first word of the identify data

struct AttachedDrive {
    AhciDeviceRecord record;  // first, so that the record leads back to its drive
    uint32_t port;
};

struct Bus {
    AhciBusProtocol protocol{};
    std::deque<AttachedDrive> drives;  // the list links into them, so they never move
};

Bus bus;

bool IsPacketDevice(EFI_DISK_INFO_PROTOCOL& info) {
    std::array<uint16_t, 256> identify{};
    uint32_t size = sizeof identify;
    return info.Identify && !EFI_ERROR(info.Identify(&info, identify.data(), &size)) && (identify[0] & kPacketDevice);
}

EFI_STATUS EFIAPI NonDataCommand(AhciBusProtocol*, AhciDeviceRecord* device, AtaCommandBlock* command) {
    if (!device || !command) return EFI_INVALID_PARAMETER;
    auto& drive = *reinterpret_cast<AttachedDrive*>(device);
    Log("ahci: port %u command %02x features %02x count %u", drive.port, command->command, command->features,
        command->sectorCount);
    if (command->command == kSetFeatures && command->features == kDisableSataFeature &&
        command->sectorCount == kSettingsPreservationFeature) {
        drive.record.sataFeatures |= kSettingsPreservationOff;
    }
    return EFI_SUCCESS;
}

void Attach(uint32_t port, uint32_t portMultiplierPort, bool packetDevice) {
    AttachedDrive& drive = bus.drives.emplace_back();
    drive.port = port;
    drive.record.portMultiplier = portMultiplierPort == kDirectlyAttached ? 0 : uint16_t(portMultiplierPort);
    drive.record.deviceFlags = packetDevice ? 0 : kDeviceIsAta;
    drive.record.sataFeatures = kSettingsPreservationSupported;
    AhciListLink& head = bus.protocol.devices;
    drive.record.link = {.next = &head, .previous = head.previous};
    head.previous->next = &drive.record.link;
    head.previous = &drive.record.link;
}

}  // namespace

EFI_STATUS InstallAhciBus() {
    bus.protocol.devices = {.next = &bus.protocol.devices, .previous = &bus.protocol.devices};
    bus.protocol.NonDataCommand = NonDataCommand;
    for (const EFI_HANDLE handle : LocateHandles(EFI_DISK_INFO_PROTOCOL::kGuid)) {
        auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
        uint32_t port = 0, portMultiplierPort = 0;
        if (!info || info->Interface != EFI_DISK_INFO_AHCI_INTERFACE_GUID || !info->WhichIde ||
            EFI_ERROR(info->WhichIde(info, &port, &portMultiplierPort))) {
            continue;
        }
        Attach(port, portMultiplierPort, IsPacketDevice(*info));
    }
    return InstallProtocol(bus.protocol);
}

}  // namespace foyer::board
