// The keys of the power-on screen. A poll only notes what was asked for; the hand-shake acts on it.
#pragma once

#include "foyer/boot_protocols.h"

namespace foyer {

// The first member of HookPollPostKeys.
void PollPostHotKeys(EFI_EVENT event, void* context);

// Runs HookPollPostKeys twice a second, until StopHotKeyPolling.
void StartPostKeyPollTimer();
void StopHotKeyPolling();
// The first member of HookBeforeEfiBoot: a loader that is started while the poll still runs must not lose its keys to
// it. The hand-shake has normally stopped it already.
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
