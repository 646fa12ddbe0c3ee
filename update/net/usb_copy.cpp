#include "update/net/usb_copy.h"

#include <array>

#include "base/file.h"
#include "base/protocol.h"
#include "update/net/net_debug.h"

namespace foyer {
namespace {

// A file of the name that was there is emptied first, so that no tail of a longer one stays behind the image; a
// directory of the name is refused, not written into.
EFI_STATUS WriteInRoot(EFI_HANDLE volume, std::u16string_view path, Bytes data) {
    const auto root = File::OpenVolume(volume);
    RETURN_IF_ERROR(root.Status());
    const auto file = root->Create(path);
    RETURN_IF_ERROR(file.Status());
    RETURN_IF_ERROR(file->Write(data));
    return file->Flush();
}

}  // namespace

bool IsUsbCopyTarget(const DevicePath& path) {
    constexpr std::array<std::pair<uint8_t, uint8_t>, 3> kStart = {{
        {ACPI_DEVICE_PATH, ACPI_DP},
        {HARDWARE_DEVICE_PATH, HW_PCI_DP},
        {MESSAGING_DEVICE_PATH, MSG_USB_DP},
    }};
    const std::vector<DevicePathNode> nodes = path.Nodes();
    if (nodes.size() < kStart.size()) return false;
    for (size_t i = 0; i < kStart.size(); ++i) {
        if (!nodes[i].Is(kStart[i].first, kStart[i].second)) return false;
    }
    return true;
}

EFI_STATUS CopyFileToUSB(std::u16string_view name, Bytes data) {
    const std::u16string inRoot = u"\\" + std::u16string(name);
    NetDebugPrint(u"CopyFileToUSB\n");
    NetDebugPrint(u"gStg2BackupFileNames1[0].FileName = %s\n", name);
    if (name.empty() || name.find_first_of(u"\\/:") != std::u16string_view::npos) return EFI_INVALID_PARAMETER;
    // Every drive gets its copy, and a drive that did not is reported whichever place it has in the list.
    EFI_STATUS firstFailure = EFI_SUCCESS;
    bool anyDrive = false;
    for (EFI_HANDLE handle : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
        const DevicePath path = DevicePath::Of(handle);
        const std::vector<DevicePathNode> nodes = path.Nodes();
        NetDebugPrint(u"PartitionDevicePath->Type = %x\n", nodes.empty() ? 0 : nodes.front().type);
        if (!IsUsbCopyTarget(path)) continue;
        anyDrive = true;
        const EFI_STATUS status = WriteInRoot(handle, inRoot, data);
        if (EFI_ERROR(status) && !EFI_ERROR(firstFailure)) firstFailure = status;
    }
    return anyDrive ? firstFailure : EFI_NOT_FOUND;
}

}  // namespace foyer
