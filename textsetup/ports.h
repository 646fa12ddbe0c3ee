// What the text-mode setup needs from the folders above it.
#pragma once

#include <span>

#include "foyer/post_manager.h"

namespace foyer {

struct GuiHotKey {
    PostKey key;
    void (*handler)();
    uint64_t flag = 0;  // 1 on F1, F2 and F5; part of the row that the text mode's hot keys copy, and read by neither
};

// The graphical setup's function keys, which the text mode shares.
std::span<const GuiHotKey> GuiHotKeyTable();

}  // namespace foyer
