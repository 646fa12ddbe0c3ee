// Reads and writes the variables that other drivers keep themselves, by exchanging configuration strings with them.
#pragma once

#include <string>

#include "engine/variables/storage.h"
#include "uefi/hii.h"

namespace foyer {

// The protocol of the driver that published the package list.
Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> FindConfigAccess(EFI_HII_HANDLE forms);

// "GUID=...&NAME=...&PATH=...".
Result<std::u16string> GetVariableConfigHeader(VariableNumber number);

// Exactly `width` bytes.
Result<Buffer> ExtractVariableConfig(VariableNumber number, size_t offset, size_t width);

EFI_STATUS RouteVariableConfig(VariableNumber number, Bytes data);

}  // namespace foyer
