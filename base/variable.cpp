#include "base/variable.h"

namespace foyer {

Result<Buffer> ReadVariable(const char16_t* name, const EFI_GUID& vendor, uint32_t* attributes) {
    return QueryBuffer(
        [&](void* data, size_t* size) { return RuntimeServices().GetVariable(name, &vendor, attributes, size, data); });
}

EFI_STATUS WriteVariable(const char16_t* name, const EFI_GUID& vendor, uint32_t attributes, Bytes data) {
    return RuntimeServices().SetVariable(name, &vendor, attributes, data.size(), data.data());
}

EFI_STATUS DeleteVariable(const char16_t* name, const EFI_GUID& vendor) {
    const EFI_STATUS status = WriteVariable(name, vendor, 0, {});
    return status == EFI_NOT_FOUND ? EFI_SUCCESS : status;
}

}  // namespace foyer
