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
constexpr std::u16string_view kParentFolder = u"..";
constexpr std::u16string_view kPassingName = u"~REPLACE.TMP";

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

// A drive's row names the volume by the number of its path, which the pages show beside it.
Volume DescribeVolume(EFI_HANDLE handle, size_t number) {
    const auto size = VolumeMebibytes(handle);
    Volume volume{handle, IsUsbVolume(DevicePath::Of(handle)), Format(u"fs%d:\\", number)};
    volume.label = size ? Format(u"%s [%d MB]", volume.name, *size) : volume.name;
    if (volume.onUsb) volume.usbLabel = size ? Format(u"%s [USB %d MB]", volume.name, *size) : volume.name;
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
        list.volumes.push_back(DescribeVolume(handle, list.volumes.size()));
        if (list.volumes.back().onUsb) list.usbVolumes.push_back(list.volumes.back());
    }
    return list;
}

std::vector<std::u16string> UsbDriveLabels(const UsbVolumeList& list) {
    std::vector<std::u16string> labels;
    for (const Volume& volume : list.usbVolumes) labels.push_back(volume.usbLabel);
    return labels;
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

// Only a write whose every byte reached the drive is reported as done; the file was emptied when it was created.
EFI_STATUS WriteUsbFile(const File& file, Bytes data) {
    RETURN_IF_ERROR(file.Seek(0));
    RETURN_IF_ERROR(file.Write(data));
    return file.Flush();
}

// Through a file beside the target, renamed once whole: a drive pulled halfway still holds the old one.
EFI_STATUS ReplaceUsbFile(const UsbVolumeList& list, std::u16string_view path, Bytes data) {
    const size_t folderEnd = path.find_last_of(u'\\') + 1;
    const std::u16string passing = std::u16string(path.substr(0, folderEnd)) + std::u16string(kPassingName);
    {
        auto file = CreateUsbFile(list, passing);
        RETURN_IF_ERROR(file.Status());
        if (const EFI_STATUS status = WriteUsbFile(*file, data); EFI_ERROR(status)) {
            file->Delete();
            return status;
        }
    }
    if (auto old = OpenUsbFile(list, path, File::kReadWrite)) RETURN_IF_ERROR(old->Delete());
    auto written = OpenUsbFile(list, passing, File::kReadWrite);
    RETURN_IF_ERROR(written.Status());
    return written->Rename(path.substr(folderEnd));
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

std::u16string ListingLine(const FileInfo& entry) {
    const EFI_TIME& time = entry.header.ModificationTime;
    const std::u16string date =
        Format(u"%02d/%02d/%d %02d:%02d", time.Month, time.Day, time.Year, time.Hour, time.Minute);
    if (entry.IsDirectory()) return Format(u"%s          %s        %s", date, u"<DIR>", entry.name);
    return Format(u"%s     %10ld        %s", date, entry.Size(), entry.name);
}

std::vector<std::u16string> ListingLines(const DirListing& listing) {
    std::vector<std::u16string> lines;
    for (const FileInfo& entry : listing) lines.push_back(ListingLine(entry));
    return lines;
}

std::optional<std::u16string> FolderAfter(std::u16string_view path, const FileInfo& directory, size_t capacity) {
    if (directory.name == kParentFolder) {
        // The root's own backslash is the first one, and stays.
        const size_t end = path.size() < 2 ? path.npos : path.find_last_of(u'\\', path.size() - 2);
        return std::u16string(end == path.npos ? path : path.substr(0, end + 1));
    }
    if (path.size() + directory.name.size() + 1 > capacity) return std::nullopt;
    return std::u16string(path) + directory.name + u'\\';
}

}  // namespace foyer
