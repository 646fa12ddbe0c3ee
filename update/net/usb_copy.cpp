#include "update/net/usb_copy.h"

#include "setupui/files/usb_volumes.h"

namespace foyer {

EFI_STATUS CopyFileToUSB(std::u16string_view name, Bytes data) {
    if (name.empty() || name.find_first_of(u"\\/:") != std::u16string_view::npos) return EFI_INVALID_PARAMETER;
    const UsbVolumeList list = ScanUsbVolumes();
    EFI_STATUS status = EFI_NOT_FOUND;
    for (const Volume& volume : list.usbVolumes) {
        const std::u16string path = volume.name + std::u16string(name);
        auto file = CreateUsbFile(list, path);
        status = file ? WriteUsbFile(*file, data) : file.Status();
    }
    return status;
}

}  // namespace foyer
