#include "boot/options/image_loader.h"

#include "base/buffer.h"
#include "base/byte_reader.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"
#include "boot/options/device_repair.h"
#include "boot/options/drives.h"
#include "boot/options/launch.h"
#include "boot/post/failure_boxes.h"
#include "uefi/disk.h"
#include "uefi/file_system.h"
#include "uefi/usb_io.h"

namespace foyer {
namespace {

Result<EFI_HANDLE> LoadImage(const DevicePath& path) {
    EFI_HANDLE image = nullptr;
    const EFI_STATUS status = BootServices().LoadImage(true, ImageHandle(), path.Get(), nullptr, 0, &image);
    // With this one error the image is in memory, though it may not be started.
    if (status == EFI_SECURITY_VIOLATION && image) BootServices().UnloadImage(image);
    RETURN_IF_ERROR(status);
    return image;
}

Result<EFI_HANDLE> LoadOrTell(const DevicePath& path) {
    Result<EFI_HANDLE> image = LoadImage(path);
    if (!image) ShowLoadFailure(image.Status());
    return image;
}

DevicePath RemovableMediaPath(EFI_HANDLE fileSystem) {
    return DevicePath::Of(fileSystem).AppendFile(kRemovableMediaFile);
}

std::u16string SerialNumber(EFI_USB_IO_PROTOCOL& usb, const EFI_USB_DEVICE_DESCRIPTOR& device) {
    uint16_t* languages = nullptr;
    uint16_t size = 0;
    char16_t* text = nullptr;
    if (device.StrSerialNumber == 0 || EFI_ERROR(usb.UsbGetSupportedLanguages(&usb, &languages, &size)) || size == 0 ||
        EFI_ERROR(usb.UsbGetStringDescriptor(&usb, languages[0], device.StrSerialNumber, &text))) {
        return {};
    }
    return std::u16string(TextOrEmpty(PoolPtr<char16_t>(text).get()));
}

// In a class node, a field of all ones matches anything.
bool MatchesClass(const USB_CLASS_DEVICE_PATH& node, const EFI_USB_DEVICE_DESCRIPTOR& device) {
    const auto matches = []<typename T>(T wanted, T actual) {
        return wanted == actual || wanted == static_cast<T>(-1);
    };
    return matches(node.VendorId, device.IdVendor) && matches(node.ProductId, device.IdProduct) &&
           matches(node.DeviceClass, device.DeviceClass) && matches(node.DeviceSubClass, device.DeviceSubClass) &&
           matches(node.DeviceProtocol, device.DeviceProtocol);
}

bool MatchesUsbNode(const DevicePathNode& node, EFI_USB_IO_PROTOCOL& usb) {
    EFI_USB_DEVICE_DESCRIPTOR device{};
    if (EFI_ERROR(usb.UsbGetDeviceDescriptor(&usb, &device))) return false;
    if (node.subType == MSG_USB_CLASS_DP) {
        const auto wanted = node.As<USB_CLASS_DEVICE_PATH>();
        return wanted && MatchesClass(*wanted, device);
    }
    const auto wanted = node.As<USB_WWID_DEVICE_PATH>();
    return wanted && wanted->VendorId == device.IdVendor && wanted->ProductId == device.IdProduct &&
           Utf16In(node.bytes.subspan(sizeof *wanted)) == SerialNumber(usb, device);
}

bool HasLoader(EFI_HANDLE volume) {
    if (!HandleHasProtocol(volume, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) return false;
    const Result<EFI_HANDLE> image = LoadImage(RemovableMediaPath(volume));
    if (image) BootServices().UnloadImage(*image);
    return static_cast<bool>(image);
}

// For a path that says what a USB drive is, and not where it is plugged in.
EFI_HANDLE FindUsbBootFileSystem(const DevicePath& path) {
    if (path.IsEmpty()) return nullptr;
    const DevicePathNode node = path.Nodes().front();
    if (!node.Is(MESSAGING_DEVICE_PATH, MSG_USB_CLASS_DP) && !node.Is(MESSAGING_DEVICE_PATH, MSG_USB_WWID_DP)) {
        return nullptr;
    }
    for (const EFI_HANDLE handle : LocateHandles(EFI_USB_IO_PROTOCOL::kGuid)) {
        auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(handle);
        if (!usb || !MatchesUsbNode(node, *usb)) continue;
        for (const auto& opening : ProtocolOpenings(handle, EFI_DISK_IO_PROTOCOL::kGuid)) {
            if (HasLoader(opening.ControllerHandle)) return opening.ControllerHandle;
        }
    }
    return nullptr;
}

EFI_HANDLE FindBootFileSystem(const DevicePath& path) {
    if (const EFI_HANDLE usbVolume = FindUsbBootFileSystem(path)) return usbVolume;
    DevicePath remainder;
    const EFI_HANDLE volume = path.Locate(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, &remainder);
    return remainder.IsEmpty() ? volume : nullptr;
}

// A drive notices that its media has been changed only when it is read.
void TouchMedia(EFI_HANDLE volume) {
    auto* blockIo = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(volume);
    if (!blockIo) return;
    if (auto block = Buffer::Allocate(blockIo->Media->BlockSize)) {
        blockIo->ReadBlocks(blockIo, blockIo->Media->MediaId, 0, block->size(), block->data());
    }
}

}  // namespace

Result<EFI_HANDLE> LoadBootImage(const DevicePath& optionPath) {
    const std::optional<DevicePath> path =
        IsShortHardDrivePath(optionPath) ? ExpandHardDrivePath(optionPath) : optionPath;
    if (!path) return Error(EFI_NOT_FOUND);
    Result<EFI_HANDLE> image = LoadOrTell(*path);
    if (!image && !EFI_ERROR(RepairFailedBootDevice(*path))) image = LoadOrTell(*path);
    if (image) return image;

    const EFI_HANDLE volume = FindBootFileSystem(*path);
    if (!volume) return Error(EFI_NOT_FOUND);
    const DevicePath fallback = RemovableMediaPath(volume);
    TouchMedia(volume);
    return LoadOrTell(fallback);
}

}  // namespace foyer
