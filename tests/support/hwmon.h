// The board's chipset, sensors and fan chip on the in-memory firmware, with setup's cached variables in the test's
// hands.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foyer/fan_settings.h"
#include "foyer/setup_variable.h"
#include "tests/firmware/firmware.h"

namespace foyer::test {

class HwMonTest : public FirmwareTest {
protected:
    // Installs the board's components with this command line; the cache holds "Setup", "Aerol", "AerolConfig"
    // and the overclocking settings.
    void StartBoard(std::string_view options = {});
    // Takes "name" out of setup's cache.
    static void Uncache(std::u16string_view name);

    static SetupVariable& SetupSettings();
    static FanSettings& Fans();
    static FanPresets& Presets();
    static std::vector<uint8_t>& Overclock();
};

}  // namespace foyer::test
