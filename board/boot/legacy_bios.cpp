#include "board/boot/legacy_bios.h"

#include <map>

#include "base/byte_writer.h"
#include "base/protocol.h"
#include "base/text.h"
#include "base/variable.h"
#include "board/boot/boot_manager.h"
#include "board/log.h"
#include "board/options.h"
#include "foyer/boot_variables.h"
#include "uefi/legacy_bios.h"

namespace foyer::board {
namespace {

constexpr EFI_GUID kControllerGuid = "BE33D2CE-05E9-47A6-8EEA-8A9F8067165C"_guid;

struct Device {
    uint16_t type;
    uint8_t connection;
    std::array<uint8_t, 33> address;  // the start of the connection's device-path node
    uint8_t addressSize;
};

// From index 1 on, the table lists each IDE channel's master and slave.
constexpr Device kDevices[] = {
    {BBS_TYPE_UNKNOWN},
    {BBS_TYPE_HARDDRIVE, MSG_ATAPI_DP, {0, 0}, 4},
    {BBS_TYPE_HARDDRIVE, MSG_ATAPI_DP, {0, 1}, 4},
    {BBS_TYPE_CDROM, MSG_ATAPI_DP, {1, 0}, 4},
    {BBS_TYPE_HARDDRIVE, MSG_USB_DP, {3, 0}, 2},
    {BBS_TYPE_EMBEDDED_NETWORK, MSG_MAC_ADDR_DP, {0x52, 0x54, 0x00, 0x12, 0x34, 0x56}, 33},
};

struct Group {
    uint16_t type;
    const char16_t* name;
};

constexpr Group kGroups[] = {
    {BBS_TYPE_HARDDRIVE, u"Hard Drive"},
    {BBS_TYPE_CDROM, u"CD/DVD Drive"},
    {BBS_TYPE_EMBEDDED_NETWORK, u"Network Card"},
};

struct Tables {
    BBS_TABLE devices[std::size(kDevices)];
    DevicePath paths[std::size(kDevices)];
    HDD_INFO channels[2];
};
Tables* tables;

EFI_STATUS EFIAPI GetBbsInfo(EFI_LEGACY_BIOS_PROTOCOL*, uint16_t* channelCount, HDD_INFO** channels,
                             uint16_t* deviceCount, BBS_TABLE** devices) {
    *channelCount = std::size(tables->channels);
    *channels = tables->channels;
    *deviceCount = std::size(tables->devices);
    *devices = tables->devices;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LegacyBoot(EFI_LEGACY_BIOS_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, uint32_t, void*) {
    std::multimap<uint16_t, size_t> byPriority;
    for (size_t index = 0; index < std::size(kDevices); ++index) {
        const uint16_t priority = tables->devices[index].BootPriority;
        if (priority < BBS_DO_NOT_BOOT_FROM) byPriority.emplace(priority, index);
    }
    std::u16string order;
    for (const auto& [priority, index] : byPriority) order += u" " + UnsignedText(index);
    Log("legacy boot:%s", Narrow(order).c_str());
    return ShouldFail("legacy-signature") ? EFI_SECURITY_VIOLATION : EFI_NO_MEDIA;
}

EFI_LEGACY_BIOS_PROTOCOL protocol = {.LegacyBoot = LegacyBoot, .GetBbsInfo = GetBbsInfo};

EFI_STATUS AddDevice(size_t index) {
    const Device& device = kDevices[index];
    DevicePath& path = tables->paths[index];
    path.Append(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, AsBytes(kControllerGuid));
    path.Append(MESSAGING_DEVICE_PATH, device.connection, Bytes(device.address).first(device.addressSize));
    EFI_HANDLE handle = nullptr;
    RETURN_IF_ERROR(InstallProtocol(handle, *path.Get()));
    tables->devices[index] = {.BootPriority = BBS_UNPRIORITIZED_ENTRY,
                              .DeviceType = device.type,
                              .DeviceHandle = reinterpret_cast<uintptr_t>(handle)};
    return EFI_SUCCESS;
}

// The stored order is the user's, so ours is only the first one.
EFI_STATUS AddGroups() {
    ByteWriter order;
    for (const Group& group : kGroups) {
        ByteWriter entries;
        for (size_t index = 0; index < std::size(kDevices); ++index) {
            if (kDevices[index].type == group.type) entries.U16(static_cast<uint16_t>(index));
        }
        order.U32(group.type).U16(sizeof(uint16_t) + entries.Size()).Bytes(entries.View());
        DevicePath path;
        path.Append(BBS_DEVICE_PATH, BBS_BBS_DP, ByteWriter().U16(group.type).U16(0).Asciiz("").View());
        RETURN_IF_ERROR(AddBootOption(group.name, path.View()));
    }
    constexpr char16_t kName[] = u"LegacyDevOrder";
    if (ReadVariable(kName, kLegacyDevOrderGuid)) return EFI_SUCCESS;
    return WriteVariable(kName, kLegacyDevOrderGuid, kStoredRuntime, order.View());
}

}  // namespace

EFI_STATUS InstallLegacyBios() {
    constexpr size_t kSataCapabilitiesWord = 76;
    constexpr uint16_t kSataSecondGeneration = 0x04;
    if (!Option("legacy-bios")) return EFI_SUCCESS;
    tables = new Tables{};
    tables->devices[0].BootPriority = BBS_IGNORE_ENTRY;
    tables->channels[0].IdentifyDrive[0][kSataCapabilitiesWord] = kSataSecondGeneration;
    for (size_t index = 1; index < std::size(kDevices); ++index) RETURN_IF_ERROR(AddDevice(index));
    RETURN_IF_ERROR(AddGroups());
    return InstallProtocol(protocol);
}

}  // namespace foyer::board
