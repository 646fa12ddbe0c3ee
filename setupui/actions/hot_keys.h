// The function keys that work on every page.
#pragma once

#include "foyer/key_code.h"

namespace foyer {

// For a key that no widget or page had a use for.
void DispatchGuiHotKey(const KeyCodeRecord& key);

void HotKeyGeneralHelp();

}  // namespace foyer
