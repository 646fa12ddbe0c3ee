// A modal popup in which the user chooses one entry of a list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foyer/post_manager.h"

namespace foyer {

// The index of the entry that was activated. Both buttons, and Escape, leave without a choice.
std::optional<size_t> RunListPopup(std::u16string title, std::u16string help, std::vector<std::u16string> entries);

// The post manager's service while the graphical setup runs. EFI_UNSUPPORTED when nothing was chosen.
EFI_STATUS EFIAPI PostMenuChoice(HiiHandle strings, uint16_t titleToken, uint16_t helpToken, PostMenuItem* items,
                                 uint16_t itemCount, uint16_t* selected);

}  // namespace foyer
