// The function keys that work on every page.
#pragma once

#include "foyer/key_code.h"

namespace foyer {

// For a key that no widget or page had a use for.
void DispatchGuiHotKey(const KeyCodeRecord& key);

// What F1, F5 and F10 do; buttons do the same.
void HotKeyGeneralHelp();
void HotKeyOptimizedDefaults();
void HotKeySave();

// Escape that no page took. On the advanced view it asks whether to leave for the front page without the changes; any
// other page goes back to the return page.
void HotKeyEscape();

}  // namespace foyer
