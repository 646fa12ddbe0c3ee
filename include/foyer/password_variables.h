// What the setup passwords leave for other drivers to read.
#pragma once

#include <cstdint>

#include "uefi/guid.h"

namespace foyer {

// 1 byte: 1 when only the user's password was given, 0 for the administrator's.
inline constexpr char16_t kSystemAccessName[] = u"SystemAccess";
inline constexpr EFI_GUID kSystemAccessGuid = "E0C1D2A4-7B3F-4E58-9A61-2F8D4C7B93E5"_guid;

// 1 byte, set by a board: non-zero asks for the power-on password whatever the password policy says.
inline constexpr char16_t kCheckUserPasswordName[] = u"CheckUserPSW";
inline constexpr EFI_GUID kCheckUserPasswordGuid = "5A7E3C19-D4B2-4F60-8E17-B39C0A6D2F84"_guid;

// Announcements, as null interfaces installed and at once removed.
inline constexpr EFI_GUID kPasswordPromptStartGuid = "2F6B8D31-9C4E-4A75-B0D2-71E5A3C84F96"_guid;
inline constexpr EFI_GUID kPasswordPromptEndGuid = "8C3A5E72-1D9B-4F06-A4E8-D62F07B1C539"_guid;
inline constexpr EFI_GUID kPasswordFailedGuid = "B41D7F26-0E8C-4B93-95A7-3C6E28D1F04A"_guid;
inline constexpr EFI_GUID kUserAccessGuid = "6E95C0B8-3A7D-4E21-8F4C-A1D7B32E6095"_guid;
inline constexpr EFI_GUID kAdministratorAccessGuid = "D7283A4F-B6E1-4C9D-8A05-4F9E61C3B7D2"_guid;

inline constexpr uint32_t kInvalidPasswordCode = 0x00001001;

}  // namespace foyer
