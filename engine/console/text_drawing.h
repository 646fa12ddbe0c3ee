// Drawing into the live shadow screen. Everything is clipped to the console; nothing marks rows dirty.
#pragma once

#include <string_view>

#include "engine/console/shadow_screen.h"

namespace foyer {

// As the attribute of a text: the cells keep the one they have.
inline constexpr uint8_t kKeepAttribute = 0;

struct TextRect {
    size_t left, top, width, height;
};

enum class TextAlignment : uint8_t { Centre = 0, Left = 1, Right = 2 };

// Colour escapes in the text change the attribute from there on.
void WriteTextAt(size_t column, size_t row, std::u16string_view text, uint8_t attribute);

// Between the columns `left` and `right`, which is the first one not used.
void WriteAlignedText(size_t left, size_t right, size_t row, TextAlignment alignment, std::u16string_view text,
                      uint8_t attribute);

// One character in bright white.
void PutShadowChar(size_t column, size_t row, char16_t character);

// As many lines of the wrapped text as the area is high.
void DrawWrappedText(TextRect area, std::u16string_view text, uint8_t attribute);

// A single-line frame, in the attributes that the cells have.
void DrawBoxFrame(TextRect box);

// Blanks. The console's last row and last column are never filled.
void FillTextRect(TextRect area, uint8_t attribute);

struct BoxTrim {
    bool frame = false;
    bool shadow = false;
};

void DrawTextBox(TextRect box, uint8_t attribute, BoxTrim trim);

}  // namespace foyer
