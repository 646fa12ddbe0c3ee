// What the two buttons of an armed message box do.
#pragma once

#include <cstdint>

namespace foyer {

enum class MessageBoxAction : uint32_t {
    LaunchShell = 0,
    SaveAndExit = 1,
    ExitWithoutSaving = 2,
    Save = 3,
    LoadPreviousValues = 4,
    LoadOptimizedDefaults = 5,
    SaveUserDefaults = 6,
    RestoreUserDefaults = 7,
    SaveAndReset = 9,
    ResetWithoutSaving = 10,
    SaveBootOrder = 15,
    DiscardAndLeaveForm = 16,
    ClearPassword = 18,
    RetryPassword = 19,
    Notice = 20,
    EmptyList = 21,
    LeaveBootOverride = 24,
};

void MessageBoxYes(MessageBoxAction action);
void MessageBoxNo(MessageBoxAction action);

}  // namespace foyer
