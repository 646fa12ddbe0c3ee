// How many times the settings have been saved, for the board's own records.
#pragma once

namespace foyer {

inline constexpr char16_t kSettingUpdateCountName[] = u"SetUpdateCountVar";

void CountSettingUpdates();

}  // namespace foyer
