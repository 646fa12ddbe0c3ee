#include "boot/legacy/device_names.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/hardware.h"
#include "base/protocol.h"
#include "base/text.h"
#include "boot/options/drives.h"
#include "engine/format.h"
#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "uefi/disk.h"

namespace foyer {
namespace {

constexpr size_t kLongestName = 50;
constexpr char16_t kUnknown[] = u"Unknown";

// A number in a device-path node.
struct Field {
    uint8_t offset = 0, width = 0;
};

struct NodeText {
    uint8_t subType;
    uint16_t token;
    Field first = {}, second = {};
};

constexpr NodeText kNodeTexts[] = {
    {MSG_SCSI_DP, str::kPathScsi, {4, 2}, {6, 2}},                   // target, unit
    {MSG_FIBRECHANNEL_DP, str::kPathFibreChannel, {8, 8}, {16, 8}},  // world-wide name, unit
    {MSG_1394_DP, str::kPath1394},
    {MSG_USB_DP, str::kPathUsb, {4, 1}},                 // parent port
    {MSG_I2O_DP, str::kPathI2o, {4, 4}},                 // target
    {MSG_INFINIBAND_DP, str::kPathInfiniBand, {40, 8}},  // device
    {MSG_VENDOR_DP, str::kPathVendor},
    {MSG_IPv4_DP, str::kPathIpv4, {12, 2}},  // local port
    {MSG_IPv6_DP, str::kPathIpv6, {36, 2}},  // local port
    {MSG_UART_DP, str::kPathUart, {8, 8}},   // baud rate
    {MSG_DEVICE_LOGICAL_UNIT_DP, str::kPathLogicalUnit, {4, 1}},
    {MSG_SATA_DP, str::kPathSataPort, {4, 2}},
    {MSG_ISCSI_DP, str::kPathIscsi, {8, 8}},  // unit
};

uint64_t Read(const DevicePathNode& node, Field field) {
    ByteReader in(node.bytes);
    in.Skip(field.offset);
    return in.Unsigned(field.width);
}

// After the floppy at index 0, the BBS table lists each IDE channel's master and slave.
bool IsSerialAta(uint16_t index, const BbsInfo& bbs) {
    constexpr size_t kSataCapabilitiesWord = 76;
    constexpr uint16_t kSataGenerations = 0b110;
    const size_t position = index - size_t{1};
    if (position / 2 >= bbs.channels.size()) return false;
    const uint16_t capabilities = bbs.channels[position / 2].IdentifyDrive[position % 2][kSataCapabilitiesWord];
    return capabilities != UINT16_MAX && (capabilities & kSataGenerations) != 0;
}

std::u16string AtapiText(const ATAPI_DEVICE_PATH& node, bool serial) {
    constexpr uint16_t kPositions[] = {str::kPrimaryMaster, str::kPrimarySlave, str::kSecondaryMaster,
                                       str::kSecondarySlave};
    const size_t position = node.SlaveMaster + 2 * node.PrimarySecondary;
    if (serial) return Format(OwnString(str::kPathSata), position);
    return position < std::size(kPositions) ? OwnString(kPositions[position]) : u"";
}

std::u16string MacText(const MAC_ADDR_DEVICE_PATH& node) {
    const uint8_t* mac = node.MacAddress;
    return Format(OwnString(str::kPathMac),
                  Format(u"%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]));
}

std::u16string UsbClassText(const USB_CLASS_DEVICE_PATH& node) {
    constexpr uint8_t kPhysicalClass = 5, kMassStorageClass = 8;
    const uint16_t token = node.DeviceClass == kPhysicalClass      ? str::kPathUsbPhysical
                           : node.DeviceClass == kMassStorageClass ? str::kPathUsbMassStorage
                                                                   : str::kPathUsbClass;
    return Format(OwnString(token), node.DeviceClass);
}

template <typename Node>
Node RecordOf(const DevicePathNode& node) {
    return node.As<Node>().value_or(Node{});
}

std::u16string MessagingText(const DevicePathNode& node, uint16_t index, const BbsInfo& bbs) {
    if (node.subType == MSG_ATAPI_DP) return AtapiText(RecordOf<ATAPI_DEVICE_PATH>(node), IsSerialAta(index, bbs));
    if (node.subType == MSG_MAC_ADDR_DP) return MacText(RecordOf<MAC_ADDR_DEVICE_PATH>(node));
    if (node.subType == MSG_USB_CLASS_DP) return UsbClassText(RecordOf<USB_CLASS_DEVICE_PATH>(node));
    const NodeText* text = std::ranges::find(kNodeTexts, node.subType, &NodeText::subType);
    if (text == std::end(kNodeTexts)) return {};
    return Format(OwnString(text->token), Read(node, text->first), Read(node, text->second));
}

// The connection nearest to the device names it.
std::u16string LegacyDeviceName(uint16_t index, const BbsInfo& bbs) {
    std::u16string name = kUnknown;
    const DevicePath path = bbs.PathOf(index);
    for (const DevicePathNode& node : path.Nodes()) {
        if (node.type != MESSAGING_DEVICE_PATH) continue;
        if (std::u16string text = MessagingText(node, index, bbs); !text.empty()) name = std::move(text);
    }
    return name;
}

std::u16string DeviceTypeText(uint16_t deviceType) {
    switch (deviceType) {
    case BBS_TYPE_FLOPPY: return OwnString(str::kDeviceFloppy);
    case BBS_TYPE_HARDDRIVE: return OwnString(str::kDeviceHardDisk);
    case BBS_TYPE_CDROM: return OwnString(str::kDeviceCdRom);
    case BBS_TYPE_USB: return OwnString(str::kDeviceUsb);
    case BBS_TYPE_EMBEDDED_NETWORK: return OwnString(str::kDeviceNetwork);
    case BBS_TYPE_BEV: return OwnString(str::kDeviceBev);
    default: return kUnknown;
    }
}

// The text lies at a real-mode address.
std::u16string DescriptionOf(const BBS_TABLE& device) {
    constexpr uint64_t kSegmentSize = 16;
    const uint64_t address = device.DescStringSegment * kSegmentSize + device.DescStringOffset;
    std::string text;
    while (address != 0 && text.size() < kLongestName) {
        const char character = ReadMmio<char>(address + text.size());
        if (character == '\0') break;
        text += character;
    }
    return Widen(text);
}

DevicePath DrivePath(uint16_t index, const BbsInfo& bbs) {
    const BBS_TABLE& device = bbs.devices[index];
    if (DevicePath own = bbs.PathOf(index); !own.IsEmpty() || device.DeviceType == BBS_TYPE_CDROM) return own;
    for (const EFI_HANDLE handle : LocateHandles(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
        DevicePath path = DevicePath::Of(handle);
        const auto node = path.Find(BBS_DEVICE_PATH, kLegacyDriveSubType);
        const auto drive = node ? node->As<LegacyDriveNode>() : std::nullopt;
        if (drive && drive->bus == device.Bus && drive->device == device.Device && drive->function == device.Function &&
            drive->driveNumber == device.AssignedDriveNumber) {
            return path;
        }
    }
    return {};
}

std::u16string DisplayName(uint16_t index, const BbsInfo& bbs) {
    std::u16string name = DescriptionOf(bbs.devices[index]);
    if (name.empty()) name = LegacyDeviceName(index, bbs) + u" " + DeviceTypeText(bbs.devices[index].DeviceType);
    const std::u16string size = DevicePathDriveSizeText(DrivePath(index, bbs));
    if (!size.empty()) name = Format(u"%s %s ", WithoutTrailingBlanks(name), size);
    return name.substr(0, kLongestName);
}

}  // namespace

std::vector<BbsDeviceEntry> NameLegacyDevices(const LegacyGroup& group, const BbsInfo& bbs) {
    std::vector<BbsDeviceEntry> devices;
    for (const uint16_t entry : group.entries) {
        const uint16_t index = LegacyGroup::Index(entry);
        devices.push_back({index, DisplayName(index, bbs)});
    }
    return devices;
}

}  // namespace foyer
