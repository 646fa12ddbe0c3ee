// The dialog that asks for one line of text.
#pragma once

#include <span>

#include "foyer/post_manager.h"

namespace foyer {

// `text` holds a terminated text, before and after. Null `strings` stand for the driver's own texts.
EFI_STATUS RunTextInput(HiiHandle strings, uint16_t titleToken, uint16_t promptToken, std::span<char16_t> text);

}  // namespace foyer
