#include "base/variable.h"

namespace foyer {

Result<Buffer> ReadVariable(const char16_t* name, const EFI_GUID& vendor, uint32_t* attributes) {
    return QueryBuffer(
        [&](void* data, size_t* size) { return RuntimeServices().GetVariable(name, &vendor, attributes, size, data); });
}

EFI_STATUS WriteVariable(const char16_t* name, const EFI_GUID& vendor, uint32_t attributes, Bytes data) {
    return RuntimeServices().SetVariable(name, &vendor, attributes, data.size(), data.data());
}

std::vector<std::u16string> ListVariables(const EFI_GUID& vendor) {
    constexpr size_t kUsualNameLength = 40;
    std::vector<std::u16string> names;
    std::vector<char16_t> name(kUsualNameLength);
    EFI_GUID owner{};
    while (true) {
        size_t size = AsBytes(name).size();
        const EFI_STATUS status = RuntimeServices().GetNextVariableName(&size, name.data(), &owner);
        if (status == EFI_BUFFER_TOO_SMALL && size > AsBytes(name).size()) {
            name.resize(size / sizeof(char16_t) + 1);
        } else if (EFI_ERROR(status)) {
            return names;
        } else if (owner == vendor) {
            names.emplace_back(name.data());
        }
    }
}

EFI_STATUS DeleteVariable(const char16_t* name, const EFI_GUID& vendor) {
    const EFI_STATUS status = WriteVariable(name, vendor, 0, {});
    return status == EFI_NOT_FOUND ? EFI_SUCCESS : status;
}

}  // namespace foyer
