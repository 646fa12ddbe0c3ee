// The keys of the power-on screen. A poll only notes what was asked for; the hand-shake acts on it.
#pragma once

#include "foyer/boot_protocols.h"

namespace foyer {

// The first member of HookPollPostKeys.
void PollPostHotKeys(EFI_EVENT event, void* context);

// Runs HookPollPostKeys twice a second, until StopPostKeyTimer.
void StartPostKeyPollTimer();
// Also the first member of HookBeforeEfiBoot: an image that starts, from the hand-shake or from setup, gets its keys
// unread. The hand-shake has normally stopped the poll already.
void StopPostKeyTimer();

// Boots the option whose Key#### combination was pressed.
void BootHotKeyOption();

// Runs what a key recogniser asked for.
void RunRecognisedKey();

// A member of HookDriverEntry.
void InstallPostStatusProtocol();

// As found when the driver started, or null.
const BoardPasswordPolicyProtocol* BoardPasswordPolicy();

}  // namespace foyer
