// The platform's variables that bear on the internet update.
#pragma once

#include "foyer/setup_variable.h"
#include "uefi/types.h"

namespace foyer {

struct NetworkStackVar {
    static constexpr char16_t kName[] = u"NetworkStackVar";
    static constexpr EFI_GUID kGuid = "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid;

    uint8_t enable;  // 1: the platform starts its network drivers
    uint8_t platformSettings[7];
};
static_assert(sizeof(NetworkStackVar) == 8);

// The card's UEFI driver runs when the stack is on and the compatibility module does not claim the card.
inline bool NetworkStackEnabled(const NetworkStackVar& stack, const SetupVariable& setup) {
    return stack.enable == 1 &&
           (setup.networkRomPolicy == OptionRomPolicy::UefiOnly || setup.csmMode != CsmMode::Enabled);
}

// One byte. Absent or 1 selects the primary download host and index, anything else the alternative ones.
inline constexpr char16_t kFtmActiveFlagName[] = u"FTMActiveFlag";
inline constexpr EFI_GUID kFtmActiveFlagGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

}  // namespace foyer
