#include "gui/files/device_files.h"

#include <vector>

#include "base/device_path.h"
#include "base/file.h"
#include "base/firmware_volume.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"
#include "engine/format.h"
#include "uefi/boot_manager.h"
#include "uefi/disk.h"

namespace foyer {
namespace {

class MemoryFile final : public PortFile {
public:
    MemoryFile(uintptr_t address, uint64_t length, Origin origin = Origin::Device)
        : PortFile(length, origin), address_(address) {}
    explicit MemoryFile(Buffer contents)
        : PortFile(contents.size()),
          address_(reinterpret_cast<uintptr_t>(contents.data())),
          owned_(std::move(contents)) {}

private:
    EFI_STATUS ReadAt(uint64_t position, MutableBytes into) override {
        CopyBytes(into, {reinterpret_cast<const uint8_t*>(address_ + position), into.size()});
        return EFI_SUCCESS;
    }

    uintptr_t address_;
    Buffer owned_;
};

class FileSystemFile final : public PortFile {
public:
    FileSystemFile(File file, uint64_t size) : PortFile(size), file_(std::move(file)) {}

private:
    EFI_STATUS ReadAt(uint64_t position, MutableBytes into) override {
        RETURN_IF_ERROR(file_.Seek(position));
        const Result<size_t> count = file_.Read(into);
        RETURN_IF_ERROR(count.Status());
        return *count == into.size() ? EFI_SUCCESS : EFI_END_OF_FILE;
    }

    File file_;
};

class BlockRange final : public PortFile {
public:
    BlockRange(EFI_DISK_IO_PROTOCOL& disk, uint32_t mediaId, uint64_t offset, uint64_t length)
        : PortFile(length), disk_(disk), mediaId_(mediaId), offset_(offset) {}

private:
    EFI_STATUS ReadAt(uint64_t position, MutableBytes into) override {
        return disk_.ReadDisk(&disk_, mediaId_, offset_ + position, into.size(), into.data());
    }

    EFI_DISK_IO_PROTOCOL& disk_;
    uint32_t mediaId_;
    uint64_t offset_;
};

// Such a device serves its file whole, or not at all: each read starts again at the beginning.
class LoadFileDevice final : public PortFile {
public:
    LoadFileDevice(EFI_LOAD_FILE_PROTOCOL& device, DevicePath path, size_t size)
        : PortFile(size), device_(device), path_(std::move(path)) {}

    EFI_STATUS Seek(uint64_t, SeekFrom) override { return EFI_UNSUPPORTED; }

private:
    EFI_STATUS ReadAt(uint64_t, MutableBytes into) override {
        size_t size = into.size();
        return device_.LoadFile(&device_, path_.Get(), /*BootPolicy=*/false, &size, into.data());
    }
    bool AdvancesOnRead() const override { return false; }

    EFI_LOAD_FILE_PROTOCOL& device_;
    DevicePath path_;
};

std::string WithoutDashes(std::string text) {
    std::erase(text, '-');
    return text;
}

bool HasName(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file, std::string_view name) {
    if (EqualsIgnoringCase(WithoutDashes(Narrow(Format(u"%g", file))), WithoutDashes(std::string(name)))) return true;
    const Result<Buffer> title = ReadSection(volume, file, EFI_SECTION_USER_INTERFACE);
    return title && Utf16In(*title) == Widen(name);
}

std::optional<EFI_GUID> FindVolumeFile(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, std::string_view name) {
    std::vector<uint8_t> key(volume.KeySize);
    for (;;) {
        EFI_FV_FILETYPE type = EFI_FV_FILETYPE_ALL;
        EFI_GUID file;
        EFI_FV_FILE_ATTRIBUTES attributes;
        size_t size;
        if (EFI_ERROR(volume.GetNextFile(&volume, key.data(), &type, &file, &attributes, &size))) return std::nullopt;
        if (HasName(volume, file, name)) return file;
    }
}

Result<Buffer> ReadWholeFile(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file) {
    void* data = nullptr;
    size_t size = 0;
    EFI_FV_FILETYPE type;
    EFI_FV_FILE_ATTRIBUTES attributes;
    uint32_t authentication;
    RETURN_IF_ERROR(volume.ReadFile(&volume, &file, &data, &size, &type, &attributes, &authentication));
    const PoolPtr<uint8_t> contents(static_cast<uint8_t*>(data));
    return Buffer::CopyOf({contents.get(), size});
}

}  // namespace

std::unique_ptr<PortFile> OpenBuiltInFile(Bytes contents) {
    return std::make_unique<MemoryFile>(reinterpret_cast<uintptr_t>(contents.data()), contents.size(),
                                        PortFile::Origin::BuiltIn);
}

std::unique_ptr<PortFile> OpenMemoryRange(uintptr_t address, uint64_t length) {
    return std::make_unique<MemoryFile>(address, length);
}

std::unique_ptr<PortFile> OpenFileSystemFile(EFI_HANDLE fileSystem, std::string_view path, uint64_t mode) {
    const Result<File> root = File::OpenVolume(fileSystem);
    if (!root) return nullptr;
    Result<File> file = root->Open(Widen(path), mode);
    if (!file) return nullptr;
    const Result<FileInfo> info = file->Info();
    return info ? std::make_unique<FileSystemFile>(std::move(*file), info->Size()) : nullptr;
}

std::unique_ptr<PortFile> OpenBlockRange(EFI_HANDLE device, uint64_t offset, uint64_t length) {
    const auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(device);
    auto* disk = HandleProtocol<EFI_DISK_IO_PROTOCOL>(device);
    if (!blocks || !disk) return nullptr;
    const EFI_BLOCK_IO_MEDIA& media = *blocks->Media;
    const uint64_t capacity = (media.LastBlock + 1) * media.BlockSize;
    if (offset > capacity) return nullptr;
    return std::make_unique<BlockRange>(*disk, media.MediaId, offset, length != 0 ? length : capacity - offset);
}

std::unique_ptr<PortFile> OpenLoadFileDevice(EFI_HANDLE device) {
    auto* loader = HandleProtocol<EFI_LOAD_FILE_PROTOCOL>(device);
    if (!loader) return nullptr;
    DevicePath path = DevicePath::Of(device);
    size_t size = 0;
    if (loader->LoadFile(loader, path.Get(), /*BootPolicy=*/false, &size, nullptr) != EFI_BUFFER_TOO_SMALL) size = 0;
    return std::make_unique<LoadFileDevice>(*loader, std::move(path), size);
}

std::unique_ptr<PortFile> OpenWholeVolume(EFI_HANDLE volume) {
    auto* blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL>(volume);
    EFI_PHYSICAL_ADDRESS base = 0;
    if (!blocks || EFI_ERROR(blocks->GetPhysicalAddress(blocks, &base))) return nullptr;

    uint64_t length = 0;
    size_t blockSize = 0;
    size_t count = 0;
    for (EFI_LBA lba = 0; !EFI_ERROR(blocks->GetBlockSize(blocks, lba, &blockSize, &count)) && count > 0;
         lba += count) {
        length += blockSize * count;
    }
    return OpenMemoryRange(base, length);
}

std::unique_ptr<PortFile> OpenVolumeFile(EFI_HANDLE handle, std::string_view name, EFI_SECTION_TYPE section) {
    auto* volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
    const std::optional<EFI_GUID> file = volume ? FindVolumeFile(*volume, name) : std::nullopt;
    if (!file) return nullptr;
    Result<Buffer> contents =
        section == EFI_SECTION_ALL ? ReadWholeFile(*volume, *file) : ReadSection(*volume, *file, section);
    return contents ? std::make_unique<MemoryFile>(std::move(*contents)) : nullptr;
}

}  // namespace foyer
