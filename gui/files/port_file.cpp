#include "gui/files/port_file.h"

#include <algorithm>
#include <limits>

#include "base/file.h"
#include "base/protocol.h"
#include "base/text.h"
#include "gui/files/device_files.h"
#include "uefi/boot_manager.h"
#include "uefi/disk.h"
#include "uefi/loaded_image.h"

namespace foyer {

Bytes BuiltInFont();  // embedded by the build

namespace {

struct EmbeddedResource {
    std::string_view name;
    Bytes (*contents)();
};
constexpr EmbeddedResource kEmbeddedResourceTable[] = {{kBuiltInFontName, BuiltInFont}};

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kDigits = "0123456789";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The text before the first colon, and that after it.
std::pair<std::string_view, std::string_view> SplitAtColon(std::string_view text) {
    const size_t colon = text.find(':');
    return {text.substr(0, colon), colon == text.npos ? std::string_view() : text.substr(colon + 1)};
}

// 0 for a number that is left out.
uint64_t Hexadecimal(std::string_view text) {
    constexpr std::string_view kPrefix = "0x";
    if (StartsWithIgnoringCase(text, kPrefix)) text.remove_prefix(kPrefix.size());
    return ParseUnsigned(text, 16).value_or(0);
}

// The handle that the number in a name such as "fs12" stands for, among those with the protocol.
template <typename Protocol>
EFI_HANDLE NumberedDevice(std::string_view device) {
    const size_t digits = std::min(device.find_first_of(kDigits), device.size());
    const std::optional<uint64_t> number = ParseUnsigned(device.substr(digits));
    const std::vector<EFI_HANDLE> handles = LocateHandles(Protocol::kGuid);
    return number && *number < handles.size() ? handles[*number] : nullptr;
}

std::u16string VolumeLabel(EFI_HANDLE fileSystem) {
    const Result<File> root = File::OpenVolume(fileSystem);
    if (!root) return {};
    const Result<Buffer> info = QueryBuffer([file = root->Get()](void* data, size_t* size) {
        return file->GetInfo(file, &EFI_FILE_SYSTEM_INFO::kGuid, size, data);
    });
    if (!info || info->size() < sizeof(EFI_FILE_SYSTEM_INFO)) return {};
    return Utf16In(Bytes(*info).subspan(sizeof(EFI_FILE_SYSTEM_INFO)));
}

EFI_HANDLE LabelledFileSystem(std::string_view start) {
    const auto matches = [](char wanted, char16_t actual) {
        return wanted == actual || (wanted == '_' && actual == u' ');
    };
    for (EFI_HANDLE fileSystem : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
        const std::u16string label = VolumeLabel(fileSystem).substr(0, start.size());
        if (std::ranges::equal(start, label, matches)) return fileSystem;
    }
    return nullptr;
}

std::unique_ptr<PortFile> OpenInVolume(EFI_HANDLE volume, std::string_view rest, EFI_SECTION_TYPE defaultSection) {
    if (rest.starts_with('/') || rest.starts_with('\\')) rest.remove_prefix(1);
    const auto [name, section] = SplitAtColon(rest);
    if (name.empty()) return OpenWholeVolume(volume);
    return OpenVolumeFile(volume, name, section.empty() ? defaultSection : Hexadecimal(section));
}

// Whether the path begins like "fs2:\a".
bool NamesFileSystem(std::string_view path) {
    constexpr std::string_view kPrefix = "fs";
    const auto [device, rest] = SplitAtColon(path);
    return StartsWithIgnoringCase(device, kPrefix) && ParseUnsigned(device.substr(kPrefix.size())) &&
           rest.starts_with('\\') && rest.size() > 1;
}

std::unique_ptr<PortFile> SearchFileSystems(std::string_view path, uint64_t mode) {
    if (NamesFileSystem(path)) return OpenPortFilePath(path, mode);

    std::vector<EFI_HANDLE> fileSystems = LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid);
    if (const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle())) {
        const auto own = std::ranges::find(fileSystems, image->DeviceHandle);
        if (own != fileSystems.end()) std::rotate(fileSystems.begin(), own, own + 1);
    }
    for (EFI_HANDLE fileSystem : fileSystems) {
        if (auto file = OpenFileSystemFile(fileSystem, "\\" + std::string(path), mode)) return file;
    }
    return nullptr;
}

}  // namespace

EFI_STATUS PortFile::Read(MutableBytes into) {
    if (into.size() > size_ - position_) return EFI_END_OF_FILE;
    RETURN_IF_ERROR(ReadAt(position_, into));
    if (AdvancesOnRead()) position_ += into.size();
    return EFI_SUCCESS;
}

EFI_STATUS PortFile::Seek(uint64_t offset, SeekFrom from) {
    const bool device = origin_ == Origin::Device;
    if (device && from == SeekFrom::End && offset != 0) return EFI_UNSUPPORTED;
    if (from == SeekFrom::End) offset = 0;  // a built-in file's end is its end, whatever the offset
    const uint64_t base = from == SeekFrom::Start ? 0 : from == SeekFrom::Current ? position_ : size_;
    if (offset > size_ - base) return device ? EFI_NOT_FOUND : EFI_INVALID_PARAMETER;
    position_ = base + offset;
    return EFI_SUCCESS;
}

std::unique_ptr<PortFile> OpenPortFile(std::string_view name, uint64_t mode) {
    if (StartsWithIgnoringCase(name, kFileScheme)) return SearchFileSystems(name.substr(kFileScheme.size()), mode);
    for (const EmbeddedResource& resource : kEmbeddedResourceTable) {
        if (resource.name != name) continue;
        return OpenBuiltInFile(resource.contents());
    }
    return nullptr;
}

Result<Buffer> LoadPortFile(std::string_view name) {
    const std::unique_ptr<PortFile> file = OpenPortFile(name);
    if (!file) return Error(EFI_NOT_FOUND);
    Result<Buffer> contents = Buffer::Allocate(file->Size());
    if (contents) RETURN_IF_ERROR(file->Read(*contents));
    return contents;
}

std::unique_ptr<PortFile> OpenPortFilePath(std::string_view path, uint64_t mode, EFI_SECTION_TYPE defaultSection) {
    auto [device, rest] = SplitAtColon(path);
    if (device.empty() || device.size() == path.size()) return nullptr;
    if (rest.empty()) rest = "\\";
    const auto [start, length] = SplitAtColon(rest);

    if (EFI_HANDLE labelled = LabelledFileSystem(device)) return OpenFileSystemFile(labelled, rest, mode);
    if (StartsWithIgnoringCase(device, "fs")) {
        return OpenFileSystemFile(NumberedDevice<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(device), rest, mode);
    }
    if (StartsWithIgnoringCase(device, "fv")) {
        return OpenInVolume(NumberedDevice<EFI_FIRMWARE_VOLUME2_PROTOCOL>(device), rest, defaultSection);
    }
    if (StartsWithIgnoringCase(device, "a")) {
        const uint64_t toTheEnd = std::numeric_limits<uintptr_t>::max() - Hexadecimal(start);
        return OpenMemoryRange(Hexadecimal(start), Hexadecimal(length) != 0 ? Hexadecimal(length) : toTheEnd);
    }
    if (StartsWithIgnoringCase(device, "b")) {
        return OpenBlockRange(NumberedDevice<EFI_BLOCK_IO_PROTOCOL>(device), Hexadecimal(start), Hexadecimal(length));
    }
    if (StartsWithIgnoringCase(device, "l")) return OpenLoadFileDevice(NumberedDevice<EFI_LOAD_FILE_PROTOCOL>(device));
    return nullptr;
}

}  // namespace foyer
