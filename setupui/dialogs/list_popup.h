// A modal popup in which the user chooses one entry of a list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foyer/post_manager.h"

namespace foyer {

// Most lists are refused when empty, with a box that says there is nothing to choose; a menu that is meaningful
// without lines opens all the same, with the focus on Cancel.
enum class EmptyList { Refused, Shown };

// The index of the entry that was activated. Both buttons, and Escape, leave without a choice.
std::optional<size_t> RunListPopup(std::u16string title, std::u16string help, std::vector<std::u16string> entries,
                                   EmptyList empty = EmptyList::Refused);

// The post manager's service while the graphical setup runs. EFI_UNSUPPORTED when nothing was chosen.
EFI_STATUS EFIAPI PostMenuChoice(HiiHandle strings, uint16_t titleToken, uint16_t helpToken, PostMenuItem* items,
                                 uint16_t itemCount, uint16_t* selected);

}  // namespace foyer
