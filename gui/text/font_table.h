// The typefaces of the graphical setup, each named by the GUID of its firmware file.
#pragma once

#include <optional>

#include "gui/gfx/typeface.h"
#include "uefi/guid.h"

namespace foyer {

// Each covers all of setup's languages.
inline constexpr EFI_GUID kRegularFontGuid = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
inline constexpr EFI_GUID kMediumFontGuid = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;
inline constexpr EFI_GUID kBoldFontGuid = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;

// Reads the three from the firmware volumes; one that is missing is skipped.
void LoadSetupFonts();
// Frees them with their glyphs.
void UnloadSetupFonts();

// The font with that GUID, else the first that was loaded, else the Latin one built into the driver.
gfx::Font SetupFont(int size, const std::optional<EFI_GUID>& key = std::nullopt);

}  // namespace foyer
