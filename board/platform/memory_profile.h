// The memory driver's overclocking profiles, kept over a reset in a variable of its own.
//
// Words: "memory-profiles=<kind>" says which profiles the modules carry (0 none, 1 the first, 2 the second, 3 both;
// 3 by default); "without=memory-profile" leaves the protocol out.
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallMemoryProfile();

// Where the chosen profile's index is kept; none stored is none chosen.
inline constexpr char16_t kMemoryProfileChoiceName[] = u"BoardMemoryProfile";
inline constexpr EFI_GUID kMemoryProfileChoiceGuid = "5C0B8F3E-2A61-4E1D-9B7A-6D3C2E4F8A11"_guid;

}  // namespace foyer::board
