// Key#### variables: key combinations that boot an option from the power-on screen.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "foyer/key_code.h"
#include "foyer/post_manager.h"

namespace foyer {

struct HotKeyOption {
    PostKey key;
    uint16_t bootOption;
    uint32_t bootOptionCrc;
};

// Nothing for a damaged variable.
std::optional<HotKeyOption> ParseKeyOption(Bytes bytes);

// Keeps those whose boot option is still the one that they were made for.
void AddHotKeyOption(Bytes keyVariable);
void LoadHotKeyOptions();
void ForgetHotKeyOptions();

// Tells operating systems, through "BootOptionSupport", that we heed Key####.
void AdvertiseHotKeyOptions();

// The number of the boot option that the key stands for.
std::optional<uint16_t> FindHotKeyOption(const KeyCodeRecord& key);

}  // namespace foyer
