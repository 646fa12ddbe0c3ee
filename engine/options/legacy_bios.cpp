#include "engine/options/legacy_bios.h"

#include "base/protocol.h"

namespace foyer {

EFI_LEGACY_BIOS_PROTOCOL* LocateLegacyBios() {
    return LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>();
}

DevicePath BbsInfo::PathOf(size_t index) const {
    if (index >= devices.size() || devices[index].DeviceHandle == 0) return {};
    return DevicePath::Of(reinterpret_cast<EFI_HANDLE>(devices[index].DeviceHandle));
}

Result<BbsInfo> GetBbsInfo() {
    EFI_LEGACY_BIOS_PROTOCOL* bios = LocateLegacyBios();
    if (!bios) return Error(EFI_NOT_FOUND);
    uint16_t channelCount = 0, deviceCount = 0;
    HDD_INFO* channels = nullptr;
    BBS_TABLE* devices = nullptr;
    RETURN_IF_ERROR(bios->GetBbsInfo(bios, &channelCount, &channels, &deviceCount, &devices));
    return BbsInfo{{devices, deviceCount}, {channels, channelCount}};
}

}  // namespace foyer
