// What the user sees while the firmware starts: the logo, or a text console with the drivers' messages.
#pragma once

#include "foyer/engine_settings.h"
#include "uefi/types.h"

namespace foyer {

// The screen comes up by itself as soon as graphics output, console control, text input and text output are there.
EFI_STATUS RegisterConsoleNotifies();

// Brings the screen up now, unless that has happened with console control present.
void EnsurePostScreen();

void ShowTextPostScreen();

// Whether the text power-on screen, with its picture, is what the user sees.
bool OnTextPostScreen();

// Clears the graphics screen, and notes that the logo has gone.
void DismissLogo();

// What the settings ask the power-on screen to show.
QuietBoot QuietBootSetting();

// Switches the platform's console control, where there is one. Tells whether the mode changed.
enum class ScreenMode { Text, Graphics };
bool SwitchScreenMode(ScreenMode mode);

// A member of HookDriverEntry. Also answers the operating system's request to boot into setup.
void InitPostWindowState();

}  // namespace foyer
