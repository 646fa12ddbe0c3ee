// The colours of the text mode. An attribute is a foreground (low nibble) and a background (high nibble) together.
#pragma once

#include "engine/hooks.h"

namespace foyer {

inline constexpr uint8_t kForegroundBits = 0x0F;
inline constexpr uint8_t kBackgroundBits = 0xF0;
inline constexpr uint8_t kGreyedForeground = 0x08;

// The fifteen entries of UiColors, in their order.
struct ColourScheme {
    uint8_t textBackground, textForeground;
    uint8_t tabBackground, tabForeground;  // of the current tab
    uint8_t focusBackground, focusForeground;
    uint8_t background, foreground;
    uint8_t focusPromptBackground, focusPrompt, prompt;
    uint8_t editBackground, editForeground;
    uint8_t popupForeground, popupBackground;

    uint8_t Popup() const { return popupForeground | popupBackground; }
};

// As the hook point gives it.
ColourScheme CurrentColours();

// The built-in member of that hook point.
UiColors GetUiColors();

}  // namespace foyer
