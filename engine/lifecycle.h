// Bringing the engine up from the driver's firmware file, and letting go of what a run of setup has built.
#pragma once

#include "uefi/types.h"

namespace foyer {

// Finds the setup data among the sections of the image's own file, and maps the form tables onto it.
EFI_STATUS LoadSetupDataSection(EFI_HANDLE image);

// Builds the form tables from the published form sets, loads the defaults and the current values, and tells the
// drivers.
EFI_STATUS LoadFormsAndValues();

// Lengthens a stored settings variable of an older, shorter layout, or makes it from the defaults.
// Builds the form tables to do so: call ReleaseEngineResources afterwards.
EFI_STATUS EnsureEngineSettingsVariable();

// Closes the forms, frees the current cache and the built tables, and clears the console. Returns what it is given.
EFI_STATUS ReleaseEngineResources(EFI_STATUS status = EFI_SUCCESS);

}  // namespace foyer
