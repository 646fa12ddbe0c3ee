// Announcements of what setup does with the settings. Each is a null interface that is installed and at once removed:
// register a protocol notification to hear it.
#pragma once

#include "uefi/guid.h"

namespace foyer {

// Twice in a boot: before and after the password is asked for.
inline constexpr EFI_GUID kSetupEntryGuid = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;

inline constexpr EFI_GUID kBeforeSaveGuid = "5C0E7B92-3D41-4A86-9F57-B1E8246AC03D"_guid;
inline constexpr EFI_GUID kAfterSaveGuid = "A7F41D68-92B5-4E0C-83DA-6C17F05B9E24"_guid;
inline constexpr EFI_GUID kBootOrderChangedGuid = "1E93C5A0-64D7-4B2F-A8C1-D95032E7F84B"_guid;
inline constexpr EFI_GUID kPreviousValuesLoadedGuid = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr EFI_GUID kDefaultsLoadedGuid = "D2685F3E-0A9C-47B1-BE64-38F7C1A5290D"_guid;

}  // namespace foyer
