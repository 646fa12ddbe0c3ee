// The TPM's page shows what the board knows of the TPM, which loading the defaults must not wipe out.
#pragma once

namespace foyer {

// After the defaults are loaded: puts the board's TPM facts back into the settings.
void LoadTpmDefaults();

}  // namespace foyer
