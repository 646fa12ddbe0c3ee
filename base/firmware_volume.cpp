#include "base/firmware_volume.h"

#include "base/pool.h"
#include "base/protocol.h"

namespace foyer {

Result<Buffer> ReadSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file, EFI_SECTION_TYPE type,
                           size_t instance) {
    void* data = nullptr;
    size_t size = 0;
    uint32_t authentication = 0;
    RETURN_IF_ERROR(volume.ReadSection(&volume, &file, type, instance, &data, &size, &authentication));
    const PoolPtr<uint8_t> section(static_cast<uint8_t*>(data));
    return Buffer::CopyOf({section.get(), size});
}

Result<Buffer> ReadSection(const EFI_GUID& file, EFI_SECTION_TYPE type) {
    for (EFI_HANDLE handle : LocateHandles(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid)) {
        auto section = ReadSection(*HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle), file, type);
        if (section || section.Status() == EFI_OUT_OF_RESOURCES || section.Status() == EFI_BUFFER_TOO_SMALL)
            return section;
    }
    return Error(EFI_NOT_FOUND);
}

}  // namespace foyer
