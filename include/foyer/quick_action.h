// The deeds that a board's forms can ask of setup. A row names one by the value that its first condition tests.
#pragma once

#include <cstdint>

namespace foyer {

enum class QuickAction : uint8_t {
    SaveAndExit = 1,
    ExitWithoutSaving = 2,
    Save = 3,
    LoadPreviousValues = 4,
    LoadOptimizedDefaults = 5,
    SaveUserDefaults = 6,
    RestoreUserDefaults = 7,
    ReviewAndSave = 9,
    ResetWithoutSaving = 10,
    FirmwareUpdate = 0x27,
};

}  // namespace foyer
