// A small on-screen keyboard, as another driver of a board offers one: setup hosts it above its pages, and what is
// clicked on it reaches setup as keys.
//
//   keyboard    installs it
#pragma once

#include <optional>

#include "foyer/key_code.h"

namespace foyer::board {

EFI_STATUS InstallOnScreenKeyboard();

// The key that a click on the keyboard has typed since the last call.
std::optional<KeyCodeRecord> TakeOnScreenKey();

}  // namespace foyer::board
