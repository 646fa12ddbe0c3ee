// The function keys that work on every page.
#pragma once

#include <span>

#include "foyer/key_code.h"
#include "foyer/post_manager.h"

namespace foyer {

struct GuiHotKey {
    PostKey key;
    void (*handler)();
    bool flag = false;  // the text-mode setup's hot keys carry it along; the graphical setup has no use for it
};

std::span<const GuiHotKey> GuiHotKeyTable();

// For a key that no widget or page had a use for.
void DispatchGuiHotKey(const KeyCodeRecord& key);

// What F1, F5 and F10 do; buttons do the same.
void HotKeyGeneralHelp();
void HotKeyOptimizedDefaults();
void HotKeySave();

}  // namespace foyer
