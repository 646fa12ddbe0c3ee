#include "boot/options/drives.h"

#include <algorithm>

#include "base/protocol.h"
#include "engine/format.h"
#include "uefi/disk.h"

namespace foyer {
namespace {

constexpr uint32_t kUnknownBlockSize = 0xFFFF;
constexpr uint64_t kMegabyte = 1 << 20;
constexpr uint8_t kDriveBuses[] = {MSG_ATAPI_DP, MSG_USB_DP, MSG_SATA_DP, MSG_NVME_NAMESPACE_DP};

const EFI_BLOCK_IO_MEDIA* MediaOf(EFI_HANDLE handle) {
    const auto* blockIo = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
    return blockIo ? blockIo->Media : nullptr;
}

bool IsPartition(EFI_HANDLE handle) {
    const EFI_BLOCK_IO_MEDIA* media = MediaOf(handle);
    return media && media->LogicalPartition;
}

bool SamePartition(const DevicePathNode& first, const DevicePathNode& second) {
    const auto a = first.As<HARDDRIVE_DEVICE_PATH>(), b = second.As<HARDDRIVE_DEVICE_PATH>();
    return a && b && second.Is(first.type, first.subType) && a->PartitionNumber == b->PartitionNumber &&
           a->SignatureType == b->SignatureType && std::ranges::equal(a->Signature, b->Signature);
}

bool IsDriveNode(const DevicePathNode& node) {
    return (node.type == MESSAGING_DEVICE_PATH && std::ranges::count(kDriveBuses, node.subType) != 0) ||
           node.Is(BBS_DEVICE_PATH, kLegacyDriveSubType);
}

}  // namespace

bool IsShortHardDrivePath(const DevicePath& path) {
    return path.Get()->Type == MEDIA_DEVICE_PATH && path.Get()->SubType == MEDIA_HARDDRIVE_DP;
}

std::optional<DevicePath> ExpandHardDrivePath(const DevicePath& path) {
    if (!IsShortHardDrivePath(path)) return std::nullopt;
    const std::vector<DevicePathNode> nodes = path.Nodes();
    for (const EFI_HANDLE handle : LocateHandles(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
        DevicePath full = DevicePath::Of(handle);
        if (!IsPartition(handle) || full.IsEmpty() || !SamePartition(nodes.front(), full.Nodes().back())) continue;
        for (const DevicePathNode& node : std::span(nodes).subspan(1)) full.Append(node);
        return full;
    }
    return std::nullopt;
}

DevicePath WithoutLastNode(const DevicePath& path) {
    const std::vector<DevicePathNode> nodes = path.Nodes();
    DevicePath parent;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) parent.Append(nodes[i]);
    return parent;
}

EFI_HANDLE WholeDiskHandle(EFI_HANDLE handle) {
    while (IsPartition(handle)) {
        const EFI_HANDLE parent = WithoutLastNode(DevicePath::Of(handle)).Locate(EFI_BLOCK_IO_PROTOCOL::kGuid);
        if (!parent || parent == handle) break;
        handle = parent;
    }
    return handle;
}

std::u16string DriveSizeText(const DevicePath& path) {
    const EFI_BLOCK_IO_MEDIA* media = MediaOf(WholeDiskHandle(path.Locate(EFI_BLOCK_IO_PROTOCOL::kGuid)));
    if (!media || !media->MediaPresent || media->BlockSize == kUnknownBlockSize) return {};
    return Format(u" (%dMB) ", (media->LastBlock + 1) * media->BlockSize / kMegabyte);
}

std::u16string DevicePathDriveSizeText(const DevicePath& path) {
    return std::ranges::any_of(path.Nodes(), IsDriveNode) ? DriveSizeText(path) : std::u16string();
}

std::u16string WithoutTrailingBlanks(std::u16string text) {
    while (text.ends_with(u' ')) text.pop_back();
    return text;
}

}  // namespace foyer
