// The variable store from behind: these neither count as calls nor meet injected faults.
#pragma once

#include <string>
#include <vector>

#include "base/variable.h"

namespace foyer::test {

void PutVariable(std::u16string_view name, const EFI_GUID& vendor, Bytes data, uint32_t attributes = kStoredRuntime);

// Empty, and 0, for a variable that is not there.
std::vector<uint8_t> VariableBytes(std::u16string_view name, const EFI_GUID& vendor = EFI_GLOBAL_VARIABLE_GUID);
uint32_t VariableAttributes(std::u16string_view name, const EFI_GUID& vendor = EFI_GLOBAL_VARIABLE_GUID);

// The start of the variable, if it is long enough.
template <typename T>
std::optional<T> VariableAs(std::u16string_view name, const EFI_GUID& vendor = EFI_GLOBAL_VARIABLE_GUID) {
    return LoadAt<T>(VariableBytes(name, vendor));
}

// The names that SetVariable has written or deleted since the last call, in order.
std::vector<std::u16string> TakeVariableWrites();

// The non-volatile variables as a whole, to start several boots from the same store.
std::vector<uint8_t> SaveStoredVariables();
void LoadStoredVariables(Bytes saved);

}  // namespace foyer::test
