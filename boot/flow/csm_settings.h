// The compatibility module's settings, which a save brings in line with what the user chose and with Secure Boot.
#pragma once

namespace foyer {

// At setup start: remembers the module's state and watches the next save of the settings.
void WatchCsmSettingsSave();

}  // namespace foyer
