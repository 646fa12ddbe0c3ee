// The engine variable in which another driver lists the rows of a generated menu: a header, and then the rows.
#pragma once

#include "uefi/hii_types.h"

namespace foyer {

struct [[gnu::packed]] TextTableHeader {
    uint16_t rowCount;
    uint16_t reserved;
};
static_assert(sizeof(TextTableHeader) == 4);

struct [[gnu::packed]] TextTableRow {
    EFI_HII_HANDLE strings;
    uint16_t promptToken;
    uint16_t helpToken;
};
static_assert(sizeof(TextTableRow) == 12);

}  // namespace foyer
