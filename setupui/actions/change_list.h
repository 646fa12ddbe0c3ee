// What the user has changed, in words: for the review before a save, and for the log that outlasts it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/variables/cache.h"

namespace foyer {

// A line "prompt [old]->[new]" for each question of the board whose value differs from the one in `before`.
std::vector<std::u16string> BuildChangeList(const VariableCache& before);

// Replaces the stored log by these lines, under the date and the time.
EFI_STATUS StoreChangeLog(std::span<const std::u16string> changes);
std::vector<std::u16string> StoredChangeLog();

}  // namespace foyer
