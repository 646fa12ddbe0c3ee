// What the boot manager needs from the folders above it.
#pragma once

#include "foyer/quick_action.h"
#include "uefi/types.h"

namespace foyer {

// Runs setup, or first the boot menu when Post().state asks for it. EFI_NOT_FOUND without a screen or a pointer.
EFI_STATUS EnterGraphicalSetup();

// Once a boot: announces setup and runs HookEnterSetup, which asks for the password.
void SignalSetupEntry();

// An id that names no action does nothing.
void RunQuickAction(QuickAction action);

// From the text-mode setup: lays the screen out again after a program has had it, and asks setup to end or to stay.
void SelectTextScreenLayout();
void SetTextSetupExit(bool exit);

// 1 to 5 for the processor generations that the board knows, else 255.
uint8_t GetCpuGeneration();

}  // namespace foyer
