// A modal popup in which the user chooses one entry of a list.
#pragma once

#include "foyer/post_manager.h"

namespace foyer {

// The post manager's service while the graphical setup runs.
EFI_STATUS EFIAPI PostMenuChoice(HiiHandle strings, uint16_t titleToken, uint16_t helpToken, PostMenuItem* items,
                                 uint16_t itemCount, uint16_t* selected);

}  // namespace foyer
