// The "Create" button of the forms that add a boot or a driver option.
#pragma once

#include "uefi/hii_types.h"
#include "uefi/status.h"

namespace foyer::board {

enum class OptionKind { Boot, Driver };

// Stores an option for the name and the path that were typed, and tells the user how that went. When several drives
// have the file, the user chooses one. `strings` is the package list of the forms.
EFI_STATUS CreateOption(OptionKind kind, EFI_HII_HANDLE strings);

}  // namespace foyer::board
