// "SIBoardItemControl": switches by which a system integrator turns parts of the front end on or off. Only read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"

namespace foyer {

inline constexpr char16_t kBoardItemControlName[] = u"SIBoardItemControl";
inline constexpr EFI_GUID kBoardItemControlGuid = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;

struct [[gnu::packed]] BoardItemControl {
    uint8_t reserved0[1];
    uint8_t bootMenuHotKey;  // F8 opens the boot menu on the simplified page
    uint8_t reserved2[5];
    uint8_t keepSetupHint;  // the power-on screen's setup hint is not blanked
    uint8_t reserved8[1];
    uint8_t hideLogo;
    uint8_t reserved10[11];
    uint8_t driveMasterPassword;
    uint8_t reserved22[2];
    uint8_t internetUpdate;
    uint8_t reserved25[4];
};
static_assert(sizeof(BoardItemControl) == 29);
static_assert(offsetof(BoardItemControl, keepSetupHint) == 7 && offsetof(BoardItemControl, hideLogo) == 9);
static_assert(offsetof(BoardItemControl, driveMasterPassword) == 21 &&
              offsetof(BoardItemControl, internetUpdate) == 24);

}  // namespace foyer
