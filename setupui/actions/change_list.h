// The settings in words: what the user has changed, for the review before a save and for the log that outlasts it; and
// all of them, for a list that the user keeps.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/variables/cache.h"

namespace foyer {

// A line "prompt [old]->[new]" for each question of the board whose value differs from the one in `before`.
std::vector<std::u16string> BuildChangeList(const VariableCache& before);

// A line "prompt [value]" for each setting of the board, in the order of its pages.
std::vector<std::u16string> BuildSettingsList();

// Replaces the stored log by these lines, under the date and the time.
EFI_STATUS StoreChangeLog(std::span<const std::u16string> changes);
std::vector<std::u16string> StoredChangeLog();

}  // namespace foyer
