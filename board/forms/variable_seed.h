// A variable that the board creates when it is missing.
#pragma once

#include "base/bytes.h"
#include "uefi/guid.h"

namespace foyer::board {

struct VariableSeed {
    const char16_t* name;
    EFI_GUID guid;
    uint32_t attributes;
    Bytes value;
};

}  // namespace foyer::board
