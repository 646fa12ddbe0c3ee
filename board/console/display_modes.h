// The video modes that the board's display offers. The emulated adapter lists 1024x600 before 1024x768, which a
// real board's panel would not offer; by default that one is left out.
//
//   display-modes=<width>x<height>,...   offer only these sizes, in the adapter's order, and start in the first
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallDisplayModes();

}  // namespace foyer::board
