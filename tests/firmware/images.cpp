#include "tests/firmware/images.h"

#include <map>

#include "base/byte_writer.h"
#include "base/file.h"
#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "base/text.h"
#include "tests/firmware/internal.h"
#include "uefi/boot_manager.h"
#include "uefi/loaded_image.h"

namespace foyer::test {
namespace {

using Entry = std::function<EFI_STATUS(EFI_HANDLE)>;

// All that an image file holds.
struct ImageFile {
    uint32_t signature;
    uint32_t entryIndex;
};
constexpr uint32_t kImageSignature = 0x5A4D;

struct Image {
    EFI_LOADED_IMAGE_PROTOCOL protocol{};
    DevicePath filePath;
    Entry entry;
};

[[clang::no_destroy]] std::vector<Entry> entries;
[[clang::no_destroy]] std::map<EFI_HANDLE, std::unique_ptr<Image>> images;

void SetOrigin(Image& image, EFI_HANDLE device, DevicePath filePath) {
    image.filePath = std::move(filePath);
    image.protocol.DeviceHandle = device;
    image.protocol.FilePath = const_cast<EFI_DEVICE_PATH_PROTOCOL*>(image.filePath.Get());
}

Result<Buffer> ReadFromFileSystem(EFI_HANDLE device, const DevicePath& rest) {
    std::u16string name;
    for (const DevicePathNode& node : rest.Nodes()) {
        if (!node.Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP)) return Error(EFI_NOT_FOUND);
        name += u'\\' + Utf16In(node.Data());
    }
    const auto root = File::OpenVolume(device);
    RETURN_IF_ERROR(root.Status());
    const auto file = root->Open(name);
    if (!file || name.empty()) return Error(EFI_NOT_FOUND);
    return file->ReadAll();
}

Result<Buffer> ReadImageFile(const DevicePath& path, bool bootPolicy, EFI_HANDLE& device, DevicePath& rest) {
    if ((device = path.Locate(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid, &rest))) {
        const auto node = rest.Find(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP);
        const auto name = node ? LoadAt<EFI_GUID>(node->Data()) : std::nullopt;
        if (name) return ReadSection(*HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(device), *name, EFI_SECTION_PE32);
    }
    if ((device = path.Locate(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, &rest))) return ReadFromFileSystem(device, rest);
    if ((device = path.Locate(EFI_LOAD_FILE_PROTOCOL::kGuid, &rest))) {
        auto* loader = HandleProtocol<EFI_LOAD_FILE_PROTOCOL>(device);
        return QueryBuffer(
            [&](void* data, size_t* size) { return loader->LoadFile(loader, rest.Get(), bootPolicy, size, data); });
    }
    return Error(EFI_NOT_FOUND);
}

EFI_STATUS EFIAPI LoadImage(bool bootPolicy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                            const void* source, size_t sourceSize, EFI_HANDLE* handle) {
    RequireTplAtMost(TPL_CALLBACK, "LoadImage");
    if (!handle || !images.contains(parent)) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::LoadImage));
    EFI_HANDLE device = nullptr;
    DevicePath rest;
    const auto bytes = source ? Buffer::CopyOf(BytesAt(source, sourceSize))
                              : ReadImageFile(DevicePath::CopyOf(path), bootPolicy, device, rest);
    RETURN_IF_ERROR(bytes.Status());
    const auto file = LoadAt<ImageFile>(*bytes);
    if (!file || file->signature != kImageSignature || file->entryIndex >= entries.size()) return EFI_LOAD_ERROR;

    *handle = NewImageHandle();
    Image& image = *images.at(*handle);
    image.entry = entries[file->entryIndex];
    image.protocol.ParentHandle = parent;
    image.protocol.ImageCodeType = EfiLoaderCode;
    image.protocol.ImageDataType = EfiLoaderData;
    SetOrigin(image, device, std::move(rest));
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UnloadImage(EFI_HANDLE handle) {
    if (!images.contains(handle)) return EFI_INVALID_PARAMETER;
    UninstallProtocol(handle, images.at(handle)->protocol);
    images.erase(handle);
    return EFI_SUCCESS;
}

// Every image is an application, which is unloaded when it returns.
EFI_STATUS EFIAPI StartImage(EFI_HANDLE handle, size_t* exitDataSize, char16_t** exitData) {
    if (!images.contains(handle) || !images.at(handle)->entry) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::StartImage));
    const EFI_STATUS status = std::exchange(images.at(handle)->entry, nullptr)(handle);
    if (exitDataSize) *exitDataSize = 0;
    if (exitData) *exitData = nullptr;
    UnloadImage(handle);
    return status;
}

}  // namespace

EFI_HANDLE NewImageHandle() {
    auto image = std::make_unique<Image>();
    image->protocol.Revision = EFI_LOADED_IMAGE_PROTOCOL_REVISION;
    image->protocol.SystemTable = &SystemTable();
    image->protocol.ImageCodeType = EfiBootServicesCode;
    image->protocol.ImageDataType = EfiBootServicesData;
    SetOrigin(*image, nullptr, {});
    EFI_HANDLE handle = Publish(nullptr, image->protocol);
    images[handle] = std::move(image);
    return handle;
}

std::vector<uint8_t> MakeImage(Entry entry) {
    entries.push_back(std::move(entry));
    return ByteWriter().Write(ImageFile{kImageSignature, static_cast<uint32_t>(entries.size() - 1)}).Take();
}

void SetImageOrigin(EFI_HANDLE volume, const EFI_GUID& file) {
    SetOrigin(*images.at(ImageHandle()), volume, DevicePath().AppendFirmwareFile(file));
}

size_t LoadedImageCount() {
    return images.size() - images.count(ImageHandle());
}

void InstallImageServices(EFI_BOOT_SERVICES& boot) {
    boot.LoadImage = LoadImage;
    boot.StartImage = StartImage;
    boot.UnloadImage = UnloadImage;
}

}  // namespace foyer::test
