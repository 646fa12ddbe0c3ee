// What the text-mode setup needs from the folders above it.
#pragma once

#include <functional>
#include <vector>

#include "foyer/post_manager.h"

namespace foyer {

struct HotKeyBinding {
    PostKey key;
    std::function<void()> handler;
};

// The graphical setup's function keys, which the text mode shares.
std::vector<HotKeyBinding> SetupHotKeys();

}  // namespace foyer
