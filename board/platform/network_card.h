// The board's network card as the platform leaves it: started only when "NetworkStackVar" and "Setup" say so, and
// marked as a card that takes a fixed address, which the platform's newer IPv4 configuration does not say.
#pragma once

#include "uefi/status.h"

namespace foyer::board {

EFI_STATUS PrepareNetworkCards();

}  // namespace foyer::board
