// Measuring and drawing text in the platform's own font, which is the text console's.
#pragma once

#include <string>
#include <string_view>

#include "base/buffer.h"

namespace foyer {

// Widths are given in nineteenths of a console column.
inline constexpr size_t kWidthUnitsPerColumn = 19;

// Always whole columns. A character that the font lacks measures like a blank.
size_t GetStringDisplayWidth(std::u16string_view text);

void ReleaseGlyphWidths();

struct TextImage {
    size_t width;
    size_t height;
    Buffer pixels;  // row after row of 32-bit Blt pixels
};

// The first line of the text as a bitmap, the text wrapping at `lineWidth` pixels (the screen's width; 0 when there is
// no screen). The colours are 0x00RRGGBB.
Result<TextImage> RenderStringImage(const std::u16string& text, uint32_t foreground, uint32_t background,
                                    size_t lineWidth);

}  // namespace foyer
