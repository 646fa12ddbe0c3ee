// The two markups that other drivers put into the texts of a question's options. Neither is read past its text's end.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "gui/gfx/colour.h"

namespace foyer {

// "[:C,05,FFFF0000,FF000000]Hello world" shows five characters, in red on black. A text that is too short for it shows
// nothing.
struct RowColourMarkup {
    size_t length;  // of the text, as the markup gives it; 0 leaves the colours alone
    std::u16string text;
    Colour textColour;
    Colour background;
};
std::optional<RowColourMarkup> ParseRowColourMarkup(std::u16string_view option);

// "[:T,04,R,...]Warn" as the last of three options is no option: it says how the combo box shows the question.
struct ComboTag {
    bool replacesTitle;
    std::u16string text;
    Colour colour;
};
std::optional<ComboTag> ParseComboTag(std::span<const std::u16string> options);

}  // namespace foyer
