#include "board/boot/image_signatures.h"

#include "base/device_path.h"
#include "base/firmware.h"
#include "base/text.h"
#include "board/log.h"
#include "board/options.h"

namespace foyer::board {
namespace {

decltype(EFI_BOOT_SERVICES::LoadImage) platformLoadImage;

// The last file-path node names the file; the folders before it may be in nodes of their own.
bool IsUnsigned(const EFI_DEVICE_PATH_PROTOCOL* path) {
    const std::optional<std::string_view> name = Option("unsigned-image");
    if (!name || path == nullptr) return false;
    std::u16string file;
    const DevicePath copy = DevicePath::CopyOf(path);
    for (const DevicePathNode& node : copy.Nodes()) {
        if (node.Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP)) file = Utf16In(node.Data());
    }
    const std::u16string wanted = Widen(*name);
    return file.size() >= wanted.size() &&
           EqualsIgnoringCase(std::u16string_view(file).substr(file.size() - wanted.size()), wanted);
}

EFI_STATUS EFIAPI LoadImage(bool bootPolicy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                            const void* source, size_t sourceSize, EFI_HANDLE* image) {
    const EFI_STATUS status = platformLoadImage(bootPolicy, parent, path, source, sourceSize, image);
    if (EFI_ERROR(status) || !IsUnsigned(path)) return status;
    Log("board: image refused by the signature check");
    return EFI_SECURITY_VIOLATION;
}

}  // namespace

EFI_STATUS InstallImageSignatureCheck() {
    if (!Option("unsigned-image")) return EFI_SUCCESS;
    EFI_BOOT_SERVICES& table = BootServices();
    platformLoadImage = table.LoadImage;
    table.LoadImage = LoadImage;
    table.Hdr.CRC32 = 0;
    return table.CalculateCrc32(&table, table.Hdr.HeaderSize, &table.Hdr.CRC32);
}

}  // namespace foyer::board
