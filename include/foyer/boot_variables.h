// The variables that steer the boot flow and describe the boot options.
#pragma once

#include "uefi/types.h"

namespace foyer {

// The value of "BootFlow" and "TPMBootFlow": a recipe that changes what the hand-shake does.
enum class BootFlowCode : uint32_t {
    Normal = 0,
    Error = 1,         // setup opens at the error page and is never left
    Recovery = 2,      // setup opens at the recovery page
    FirmwareUi = 4,    // the operating system asked for setup
    RetryForever = 5,  // boot without waiting, and start over when everything failed
    BootMenu = 6,
    OneShot = 7,  // try the first option once, through the one-shot boot protocol
    Maintenance = 9,
    HotKeyOption = 0xA,
    OverlayPicture = 0xB,
    RecognisedKey = 0x1005,
    FlashUpdate = 0xA001,
    FlashUpdateAlternate = 0xA002,
};

inline constexpr EFI_GUID kBootFlowGuid = "42673494-FB01-4E7E-AFA6-EC448DCA4A21"_guid;     // "BootFlow"
inline constexpr EFI_GUID kTpmBootFlowGuid = "08A1FBAF-39E4-4CAB-B0C9-624DC3D864E0"_guid;  // "TPMBootFlow"
inline constexpr EFI_GUID kCmosFailureGuid = "143A4046-A750-465A-8186-5DCAD3647438"_guid;  // "CMOSfailflag"
inline constexpr EFI_GUID kBootManagerGuid =
    "C0ECA3B1-A254-4A2A-9541-FBACBC4DD850"_guid;  // "BootManager", "DisabledDevs"
inline constexpr EFI_GUID kDriverManagerGuid = "2242EE17-D773-4679-9B32-BAFB5391888A"_guid;  // "DriverManager"
inline constexpr EFI_GUID kBootNowCountGuid = "E6ACC9AB-7117-4255-931C-A12D00E3F195"_guid;   // "BootNowCount"
// "LegacyDevOrder", "LegacyDev" and "LegacyGroup".
inline constexpr EFI_GUID kLegacyDevOrderGuid = "44AF9F4D-73DE-4544-B211-9B97772A3BEE"_guid;

struct CmosFailFlag {
    uint8_t reserved;
    uint8_t failed;
};
static_assert(sizeof(CmosFailFlag) == 2);

}  // namespace foyer
