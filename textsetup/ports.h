// What the text-mode setup needs from the folders above it.
#pragma once

#include <span>

#include "foyer/post_manager.h"

namespace foyer {

struct GuiHotKey {
    PostKey key;
    void (*handler)();
};

// The graphical setup's function keys, which the text mode shares.
std::span<const GuiHotKey> GuiHotKeyTable();

}  // namespace foyer
