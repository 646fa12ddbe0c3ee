// The scrolling window of the text power-on screen, into which drivers write their messages.
#pragma once

#include <string_view>

#include "engine/console/shadow_screen.h"

namespace foyer {

struct PostCursor {
    size_t column = 0;
    size_t row = 0;
    uint8_t attribute = 0;
};

PostCursor& PostMessageCursor();

// 80 by 24 at the top of the screen, and not yet shown.
void ResetPostMessageWindow();

// Shows the window from `firstRow` down, with the messages written so far.
void SetPostMessageWindow(size_t firstRow);

enum class PostTextFlow {
    Window,     // a message of its own line or lines, inside the window
    FullWidth,  // the cursor stays behind the text
};

void PrintPostMessageText(std::u16string_view text, PostTextFlow flow);

void ScrollPostMessageArea();

// Cuts the messages written so far to a narrower console.
void ReflowShadowScreenWidth(size_t columns);

}  // namespace foyer
