// Around saving and loading the settings: how many times they have been saved, for the board's own records, and the
// built-in load of defaults that a board's own steps may follow.
#pragma once

#include "engine/variables/save.h"

namespace foyer {

inline constexpr char16_t kSettingUpdateCountName[] = u"SetUpdateCountVar";

void CountSettingUpdates();

void LoadDefaultsHandler(const VariableCache& defaults, const std::optional<Confirmation>& confirmation);

}  // namespace foyer
