// Names and GUIDs of the variables that the engine shares with the board's forms and default stores.
#pragma once

#include "uefi/guid.h"

namespace foyer {

// The defaults of all variables, each an NVAR store.
inline constexpr char16_t kStandardDefaultsName[] = u"StdDefaults";
inline constexpr char16_t kManufacturingDefaultsName[] = u"MfgDefaults";
inline constexpr EFI_GUID kDefaultStoresGuid = "9D27E4B0-1C65-4F8A-A3D9-70B85E2C41F6"_guid;

inline constexpr char16_t kDefaultBootOrderName[] = u"DefaultBootOrder";
inline constexpr EFI_GUID kDefaultBootOrderGuid = "61A8F3D2-0B47-4C9E-8E15-D43C7A90B26F"_guid;
inline constexpr char16_t kDefaultDriverOrderName[] = u"DefaultDriverOrder";
inline constexpr EFI_GUID kDefaultDriverOrderGuid = "C7420E9B-6DA1-4358-92BC-1F58E6A4D073"_guid;
inline constexpr char16_t kDefaultLegacyDevOrderName[] = u"DefaultLegacyDevOrder";
inline constexpr EFI_GUID kDefaultLegacyDevOrderGuid = "2F95B718-E3C0-46D4-BA67-8C01D9F5E32A"_guid;

inline constexpr char16_t kUserDefaultsName[] = u"UserDefaults";
inline constexpr EFI_GUID kUserDefaultsGuid = "84D0A65E-29F1-4B73-9C8A-5E37B1C4F09D"_guid;

inline constexpr char16_t kDriveSecurityName[] = u"IDESecDev";
inline constexpr EFI_GUID kDriveSecurityGuid = "F1583C27-A49D-4E60-87B2-0D6A9E13C5B4"_guid;

// How many form sets of other drivers there are; a 64-bit count.
inline constexpr char16_t kDynamicPageCountName[] = u"DynamicPageCount";
inline constexpr EFI_GUID kDynamicPageCountGuid = "E6715D08-B2AC-47F9-9F20-84C3D1B6E75A"_guid;

// How many controllers the driver chosen on the driver-health page reports on; a 64-bit count.
inline constexpr char16_t kHealthControllerCountName[] = u"DrvHealthCtrlCnt";
inline constexpr EFI_GUID kHealthControllerCountGuid = "B2E7C41D-58A3-4F96-8D0B-61C9E35A27F4"_guid;

// One byte; 1 makes the next start open the firmware update.
inline constexpr char16_t kEnterUpdateName[] = u"EnterJyxUpdate";
inline constexpr EFI_GUID kEnterUpdateGuid = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;

}  // namespace foyer
