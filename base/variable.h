// UEFI variables, by name.
#pragma once

#include <string>
#include <vector>

#include "base/buffer.h"
#include "base/firmware.h"

namespace foyer {

inline constexpr uint32_t kVolatileBootOnly = EFI_VARIABLE_BOOTSERVICE_ACCESS;
inline constexpr uint32_t kVolatileRuntime = kVolatileBootOnly | EFI_VARIABLE_RUNTIME_ACCESS;
inline constexpr uint32_t kStoredBootOnly = kVolatileBootOnly | EFI_VARIABLE_NON_VOLATILE;
inline constexpr uint32_t kStoredRuntime = kVolatileRuntime | EFI_VARIABLE_NON_VOLATILE;

Result<Buffer> ReadVariable(const char16_t* name, const EFI_GUID& vendor, uint32_t* attributes = nullptr);

// A variable that holds exactly one T. Another size gives EFI_BAD_BUFFER_SIZE.
template <typename T>
Result<T> ReadVariableAs(const char16_t* name, const EFI_GUID& vendor, uint32_t* attributes = nullptr) {
    const auto data = ReadVariable(name, vendor, attributes);
    RETURN_IF_ERROR(data.Status());
    const auto record = LoadWhole<T>(*data);
    if (!record) return Error(EFI_BAD_BUFFER_SIZE);
    return *record;
}

EFI_STATUS WriteVariable(const char16_t* name, const EFI_GUID& vendor, uint32_t attributes, Bytes data);

// The names of a vendor's variables, in the firmware's order.
std::vector<std::u16string> ListVariables(const EFI_GUID& vendor);

// A variable that is already gone counts as deleted.
EFI_STATUS DeleteVariable(const char16_t* name, const EFI_GUID& vendor);

}  // namespace foyer
