// Where things stand on the text-mode setup's screen, which is 80 by 24 or 100 by 31.
#pragma once

#include <array>

#include "engine/console/text_drawing.h"

namespace foyer {

// In the order in which frames are offered an action.
enum class FrameType { Main, Title, Help, Navigation, Subtitle, Bottom };
inline constexpr size_t kFrameCount = 6;

struct FrameLayout {
    TextRect area;
    uint8_t attribute;
};

struct TextScreenLayout {
    static constexpr size_t kLeftMargin = 2;

    size_t promptWidth;
    std::array<FrameLayout, kFrameCount> frames;  // by FrameType

    const FrameLayout& operator[](FrameType type) const { return frames[static_cast<size_t>(type)]; }
};

// The one for the console's size.
const TextScreenLayout& TextLayout();
// A console of 100 columns; any other has the layout of 80.
bool IsWideTextScreen();

// The frame around the main, help and navigation frames, and the lines between them.
void DrawScreenBorder();

}  // namespace foyer
