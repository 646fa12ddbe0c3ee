#include "tests/firmware/drive.h"

#include <algorithm>
#include <list>

#include "base/byte_writer.h"
#include "base/protocol.h"
#include "base/text.h"
#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

using Path = std::u16string;  // each name with a backslash in front

constexpr uint32_t kBlockSize = 512;

struct PluggedDrive : Drive, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
    EFI_BLOCK_IO_PROTOCOL blockIo;
};
[[clang::no_destroy]] std::list<PluggedDrive> drives;

struct OpenFile : EFI_FILE_PROTOCOL {
    Drive* drive;
    Path key;
    bool writable;
    uint64_t position;

    Drive::Entry& Entry() const { return drive->entries.at(key); }

    EFI_STATUS Check(Service service) const {
        if (!drive->handle) return EFI_NO_MEDIA;
        return drive->entries.contains(key) ? InjectedFault(service, Entry().name) : EFI_DEVICE_ERROR;
    }
};

OpenFile& Self(EFI_FILE_PROTOCOL* file) {
    return *static_cast<OpenFile*>(file);
}

Path ParentOf(const Path& path) {
    return path.substr(0, path.rfind(u'\\'));
}

std::u16string NameOf(const Path& path) {
    return path.substr(path.rfind(u'\\') + 1);
}

Path Resolve(Path path, std::u16string_view relative) {
    if (relative.starts_with(u'\\')) path.clear();
    while (!relative.empty()) {
        const std::u16string_view name = relative.substr(0, relative.find(u'\\'));
        relative.remove_prefix(std::min(name.size() + 1, relative.size()));
        if (name == u"..") {
            path = ParentOf(path);
        } else if (!name.empty() && name != u".") {
            path.append(u"\\").append(name);
        }
    }
    return path;
}

// Every folder but the root starts with "." and "..".
std::vector<Drive::Entry> Children(const Drive& drive, const Path& key, bool withDots) {
    std::vector<Drive::Entry> children;
    if (withDots && !key.empty()) children = {{u".", true}, {u"..", true}};
    for (const auto& [other, entry] : drive.entries) {
        if (!other.empty() && ParentOf(other) == key) children.push_back(entry);
    }
    return children;
}

size_t FreeSpace(const Drive& drive) {
    size_t used = 0;
    for (const auto& [key, entry] : drive.entries) used += entry.data.size();
    return drive.capacity - std::min(used, drive.capacity);
}

std::vector<uint8_t> Describe(const Drive::Entry& entry) {
    const EFI_FILE_INFO info{sizeof info + WithTerminator(entry.name).size(),
                             entry.data.size(),
                             AlignUp(entry.data.size(), kBlockSize),
                             entry.modified,
                             entry.modified,
                             entry.modified,
                             entry.directory ? EFI_FILE_DIRECTORY : EFI_FILE_ARCHIVE};
    return ByteWriter().Write(info).Utf16z(entry.name).Take();
}

EFI_FILE_PROTOCOL* NewOpenFile(Drive& drive, Path key, bool writable);

EFI_STATUS EFIAPI Open(EFI_FILE_PROTOCOL* self, EFI_FILE_PROTOCOL** opened, const char16_t* name, uint64_t mode,
                       uint64_t attributes) {
    Drive& drive = *Self(self).drive;
    const bool writable = mode & EFI_FILE_MODE_WRITE;
    const bool create = mode & EFI_FILE_MODE_CREATE;
    if (!opened || !name || !(mode & EFI_FILE_MODE_READ) || (create && !writable)) return EFI_INVALID_PARAMETER;
    if (!drive.handle) return EFI_NO_MEDIA;
    const Path path = Resolve(Self(self).key, name);
    const Path key = ToUpper(path);
    RETURN_IF_ERROR(InjectedFault(Service::OpenFile, NameOf(path)));
    if (writable && drive.media.ReadOnly) return EFI_WRITE_PROTECTED;
    if (!drive.entries.contains(key)) {
        const auto parent = drive.entries.find(ParentOf(key));
        if (!create || parent == drive.entries.end() || !parent->second.directory) return EFI_NOT_FOUND;
        if (NameOf(path).find_first_of(u"\"*/:<>?|") != Path::npos) return EFI_INVALID_PARAMETER;
        drive.entries[key] = {NameOf(path), (attributes & EFI_FILE_DIRECTORY) != 0, {}, RealTimeClock()};
    }
    *opened = NewOpenFile(drive, key, writable);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Close(EFI_FILE_PROTOCOL* self) {
    --Self(self).drive->openFiles;
    delete &Self(self);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Delete(EFI_FILE_PROTOCOL* self) {
    const OpenFile& file = Self(self);
    const bool allowed = file.writable && !file.key.empty() && Children(*file.drive, file.key, false).empty();
    if (allowed) file.drive->entries.erase(file.key);
    Close(self);
    return allowed ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
}

EFI_STATUS ReadDirectory(OpenFile& folder, size_t* size, void* buffer) {
    const auto children = Children(*folder.drive, folder.key, true);
    if (folder.position >= children.size()) return CopyOut({}, size, buffer);
    RETURN_IF_ERROR(CopyOut(Describe(children[folder.position]), size, buffer));
    ++folder.position;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Read(EFI_FILE_PROTOCOL* self, size_t* size, void* buffer) {
    OpenFile& file = Self(self);
    RETURN_IF_ERROR(file.Check(Service::ReadFile));
    if (file.Entry().directory) return ReadDirectory(file, size, buffer);
    if (file.position > file.Entry().data.size()) return EFI_DEVICE_ERROR;
    *size = CopyBytes({static_cast<uint8_t*>(buffer), *size}, Bytes(file.Entry().data).subspan(file.position));
    file.position += *size;
    return EFI_SUCCESS;
}

EFI_STATUS Resize(OpenFile& file, size_t size) {
    std::vector<uint8_t>& data = file.Entry().data;
    if (!file.writable) return EFI_ACCESS_DENIED;
    if (size > data.size() + FreeSpace(*file.drive)) return EFI_VOLUME_FULL;
    data.resize(size);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Write(EFI_FILE_PROTOCOL* self, size_t* size, const void* buffer) {
    OpenFile& file = Self(self);
    const Bytes bytes = BytesAt(buffer, std::exchange(*size, 0));
    RETURN_IF_ERROR(file.Check(Service::WriteFile));
    if (file.Entry().directory) return EFI_UNSUPPORTED;
    RETURN_IF_ERROR(Resize(file, std::max(file.Entry().data.size(), file.position + bytes.size())));
    *size = CopyBytes(MutableBytes(file.Entry().data).subspan(file.position), bytes);
    file.position += *size;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPosition(EFI_FILE_PROTOCOL* self, uint64_t* position) {
    *position = Self(self).position;
    return Self(self).Entry().directory ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPosition(EFI_FILE_PROTOCOL* self, uint64_t position) {
    OpenFile& file = Self(self);
    if (file.Entry().directory && position != 0) return EFI_UNSUPPORTED;
    file.position = position == UINT64_MAX ? file.Entry().data.size() : position;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetInfo(EFI_FILE_PROTOCOL* self, const EFI_GUID* type, size_t* size, void* buffer) {
    const Drive& drive = *Self(self).drive;
    if (!drive.handle) return EFI_NO_MEDIA;
    if (*type == EFI_FILE_INFO::kGuid) return CopyOut(Describe(Self(self).Entry()), size, buffer);
    if (*type == EFI_FILE_SYSTEM_VOLUME_LABEL_ID) return CopyOut(WithTerminator(drive.label), size, buffer);
    if (*type != EFI_FILE_SYSTEM_INFO::kGuid) return EFI_UNSUPPORTED;
    const EFI_FILE_SYSTEM_INFO info{sizeof info + WithTerminator(drive.label).size(),
                                    drive.media.ReadOnly,
                                    {},
                                    drive.capacity,
                                    FreeSpace(drive),
                                    kBlockSize};
    return CopyOut(ByteWriter().Write(info).Utf16z(drive.label).View(), size, buffer);
}

// Changes a file's size and name.
EFI_STATUS EFIAPI SetInfo(EFI_FILE_PROTOCOL* self, const EFI_GUID* type, size_t size, const void* buffer) {
    OpenFile& file = Self(self);
    if (*type != EFI_FILE_INFO::kGuid || file.Entry().directory) return EFI_UNSUPPORTED;
    const auto info = LoadAt<EFI_FILE_INFO>(BytesAt(buffer, size));
    if (!info) return EFI_BAD_BUFFER_SIZE;
    const Path path = Resolve(ParentOf(file.key), Utf16In(BytesAt(buffer, size).subspan(sizeof *info)));
    const Path key = ToUpper(path);
    auto& entries = file.drive->entries;
    if (key != file.key && entries.contains(key)) return EFI_ACCESS_DENIED;
    RETURN_IF_ERROR(Resize(file, info->FileSize));
    auto node = entries.extract(file.key);
    node.key() = file.key = key;
    node.mapped().name = NameOf(path);
    entries.insert(std::move(node));
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Flush(EFI_FILE_PROTOCOL* self) {
    return Self(self).writable ? Self(self).Check(Service::FlushFile) : EFI_ACCESS_DENIED;
}

EFI_FILE_PROTOCOL* NewOpenFile(Drive& drive, Path key, bool writable) {
    constexpr EFI_FILE_PROTOCOL kServices{EFI_FILE_PROTOCOL_REVISION,
                                          Open,
                                          Close,
                                          Delete,
                                          Read,
                                          Write,
                                          GetPosition,
                                          SetPosition,
                                          GetInfo,
                                          SetInfo,
                                          Flush};
    ++drive.openFiles;
    return new OpenFile{kServices, &drive, std::move(key), writable, 0};
}

EFI_STATUS EFIAPI OpenVolume(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* self, EFI_FILE_PROTOCOL** root) {
    RequireTplAtMost(TPL_CALLBACK, "OpenVolume");
    RETURN_IF_ERROR(InjectedFault(Service::OpenVolume));
    *root = NewOpenFile(*static_cast<PluggedDrive*>(self), u"", false);
    return EFI_SUCCESS;
}

// The files are not laid out in blocks: those read as zeros.
EFI_STATUS EFIAPI ReadBlocks(EFI_BLOCK_IO_PROTOCOL* self, uint32_t, EFI_LBA, size_t size, void* buffer) {
    if (!self->Media->MediaPresent) return EFI_NO_MEDIA;
    if (size % kBlockSize != 0) return EFI_BAD_BUFFER_SIZE;
    std::fill_n(static_cast<uint8_t*>(buffer), size, 0);
    return EFI_SUCCESS;
}

}  // namespace

void Drive::Put(std::u16string_view filePath, Bytes data) {
    const Path full = Resolve(u"", filePath);
    entries[ToUpper(full)] = {NameOf(full), false, {data.begin(), data.end()}, RealTimeClock()};
    for (Path folder = ParentOf(full); !folder.empty(); folder = ParentOf(folder)) {
        entries.insert({ToUpper(folder), {NameOf(folder), true, {}, RealTimeClock()}});
    }
}

std::optional<std::vector<uint8_t>> Drive::Get(std::u16string_view filePath) const {
    const auto entry = entries.find(ToUpper(Resolve(u"", filePath)));
    return entry == entries.end() ? std::nullopt : std::optional(entry->second.data);
}

std::vector<std::u16string> Drive::List(std::u16string_view folder) const {
    std::vector<std::u16string> names;
    for (const Entry& entry : Children(*this, ToUpper(Resolve(u"", folder)), false)) names.push_back(entry.name);
    return names;
}

void Drive::Unplug() {
    for (const EFI_GUID& guid :
         {EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, EFI_BLOCK_IO_PROTOCOL::kGuid, EFI_DEVICE_PATH_PROTOCOL::kGuid}) {
        UninstallInterface(handle, guid, HandleInterface(handle, guid));
    }
    handle = nullptr;
    media.MediaPresent = false;
}

Drive& AddDrive(const DevicePath& path, bool removable) {
    PluggedDrive& drive = drives.emplace_back();
    drive.path = path;
    drive.entries[u""] = {u"", true};
    drive.media.RemovableMedia = removable;
    drive.media.MediaPresent = true;
    drive.media.BlockSize = kBlockSize;
    drive.media.LastBlock = drive.capacity / kBlockSize - 1;
    drive.blockIo = {EFI_BLOCK_IO_PROTOCOL_REVISION, &drive.media, nullptr, ReadBlocks, nullptr, nullptr};
    drive.OpenVolume = OpenVolume;
    drive.handle = Publish(Publish(nullptr, *drive.path.Get()), drive.blockIo);
    Publish<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(drive.handle, drive);
    return drive;
}

Drive& AddUsbDrive(std::u16string_view label) {
    constexpr uint32_t kRootBridge[] = {EISA_PNP_ID(0x0A03), 0};
    constexpr uint8_t kController[] = {0, 0x14};
    const uint8_t port[] = {static_cast<uint8_t>(drives.size()), 0};
    DevicePath path;
    path.Append(ACPI_DEVICE_PATH, ACPI_DP, AsBytes(kRootBridge));
    path.Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, kController).Append(MESSAGING_DEVICE_PATH, MSG_USB_DP, port);
    Drive& drive = AddDrive(path, true);
    drive.label = label;
    return drive;
}

}  // namespace foyer::test
