#include "update/net/usb_copy.h"

#include "setupui/files/usb_volumes.h"
#include "update/net/net_debug.h"

namespace foyer {

EFI_STATUS CopyFileToUSB(std::u16string_view name, Bytes data) {
    NetDebugPrint(u"CopyFileToUSB\n");
    NetDebugPrint(u"gStg2BackupFileNames1[0].FileName = %s\n", name);
    if (name.empty() || name.find_first_of(u"\\/:") != std::u16string_view::npos) return EFI_INVALID_PARAMETER;
    const UsbVolumeList list = ScanUsbVolumes();
    if (list.usbVolumes.empty()) return EFI_NOT_FOUND;
    // Every drive gets its copy, and a drive that did not is reported whichever place it has in the list.
    EFI_STATUS firstFailure = EFI_SUCCESS;
    for (const Volume& volume : list.usbVolumes) {
        const std::u16string path = volume.name + std::u16string(name);
        auto file = CreateUsbFile(list, path);
        const EFI_STATUS status = file ? WriteUsbFile(*file, data) : file.Status();
        if (EFI_ERROR(status) && !EFI_ERROR(firstFailure)) firstFailure = status;
    }
    return firstFailure;
}

}  // namespace foyer
