#include "setupui/files/usb_volumes.h"

#include <algorithm>

#include "base/device_path.h"
#include "base/protocol.h"
#include "base/text.h"
#include "engine/format.h"

namespace foyer {
namespace {

constexpr std::u16string_view kVolumePrefix = u"fs";
constexpr uint64_t kMebibyte = 1 << 20;

bool IsUsbVolume(const DevicePath& path) {
    bool onUsb = false;
    for (const DevicePathNode& node : path.Nodes()) {
        if (node.Is(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP)) return false;
        if (node.type != MESSAGING_DEVICE_PATH) continue;
        if (node.subType != MSG_USB_DP) break;
        onUsb = true;
    }
    return onUsb;
}

std::optional<uint64_t> VolumeMebibytes(EFI_HANDLE handle) {
    const auto root = File::OpenVolume(handle);
    if (!root) return std::nullopt;
    const auto bytes = QueryBuffer([&root](void* data, size_t* size) {
        return root->Get()->GetInfo(root->Get(), &EFI_FILE_SYSTEM_INFO::kGuid, size, data);
    });
    const auto info = bytes ? LoadAt<EFI_FILE_SYSTEM_INFO>(*bytes) : std::nullopt;
    if (!info) return std::nullopt;
    return info->VolumeSize / kMebibyte;
}

Volume DescribeVolume(EFI_HANDLE handle, size_t number, size_t usbOrdinal) {
    const auto size = VolumeMebibytes(handle);
    Volume volume{handle, IsUsbVolume(DevicePath::Of(handle)), Format(u"fs%d:\\", number)};
    volume.label = size ? Format(u"%s [%d MB]", volume.name, *size) : volume.name;
    if (volume.onUsb) volume.usbLabel = size ? Format(u"fs%d:\\ [USB %d MB]", usbOrdinal, *size) : volume.name;
    return volume;
}

struct Location {
    File root;
    std::u16string_view path;
};

Result<Location> Locate(const UsbVolumeList& list, std::u16string_view path) {
    const auto number = VolumeNumberFromPath(path);
    const size_t start = path.find(u'\\');
    if (!number || *number >= list.volumes.size() || start == path.npos) return Error(EFI_NOT_FOUND);
    auto root = File::OpenVolume(list.volumes[*number].handle);
    RETURN_IF_ERROR(root.Status());
    return Location{std::move(*root), path.substr(start)};
}

}  // namespace

UsbVolumeList ScanUsbVolumes() {
    UsbVolumeList list;
    for (EFI_HANDLE handle : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
        list.volumes.push_back(DescribeVolume(handle, list.volumes.size(), list.usbVolumes.size()));
        if (list.volumes.back().onUsb) list.usbVolumes.push_back(list.volumes.back());
    }
    return list;
}

std::optional<uint64_t> VolumeNumberFromPath(std::u16string_view path) {
    const size_t colon = path.find(u':');
    if (colon == path.npos || !path.starts_with(kVolumePrefix)) return std::nullopt;
    return ParseUnsigned(path.substr(0, colon).substr(kVolumePrefix.size()));
}

Result<File> OpenUsbFile(const UsbVolumeList& list, std::u16string_view path, uint64_t mode) {
    const auto location = Locate(list, path);
    RETURN_IF_ERROR(location.Status());
    return location->root.Open(location->path, mode);
}

Result<File> CreateUsbFile(const UsbVolumeList& list, std::u16string_view path) {
    const auto location = Locate(list, path);
    RETURN_IF_ERROR(location.Status());
    return location->root.Create(location->path);
}

EFI_STATUS WriteUsbFile(const File& file, Bytes data) {
    RETURN_IF_ERROR(file.Seek(0));
    RETURN_IF_ERROR(file.Write(data));
    return file.Flush();
}

Result<DirListing> ListUsbDirectory(const UsbVolumeList& list, std::u16string_view path,
                                    std::initializer_list<std::u16string_view> patterns) {
    const auto directory = OpenUsbFile(list, path);
    RETURN_IF_ERROR(directory.Status());
    auto entries = directory->List();
    RETURN_IF_ERROR(entries.Status());
    std::erase_if(*entries, [patterns](const FileInfo& entry) {
        if (entry.IsDirectory()) return entry.name == u".";
        return std::ranges::none_of(patterns,
                                    [&entry](auto pattern) { return entry.name.find(pattern) != pattern.npos; });
    });
    return entries;
}

}  // namespace foyer
