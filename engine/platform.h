// Small services that the engine and the boot manager ask of the platform.
#pragma once

#include <optional>
#include <string>

#include "uefi/hob.h"
#include "uefi/status_code.h"
#include "uefi/unicode_collation.h"

namespace foyer {

// Announces an event to every driver that has registered a protocol notification for the GUID.
void SignalProtocolNotify(const EFI_GUID& guid);

EFI_STATUS EngineReportStatusCode(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value);

// The newer collation protocol, else the older one, which has the same services; null without either.
EFI_UNICODE_COLLATION2_PROTOCOL* LocateUnicodeCollation();

// What the early phase says this start is for: BOOT_ON_FLASH_UPDATE, BOOT_IN_RECOVERY_MODE and the like.
EFI_BOOT_MODE PlatformBootMode();
inline bool BootModeAsksForUpdate() {
    return PlatformBootMode() == BOOT_ON_FLASH_UPDATE || PlatformBootMode() == BOOT_IN_RECOVERY_MODE;
}

// The next capsule HOB after this one; null at the end of the list.
const EFI_HOB_GENERIC_HEADER* FindNextCapsuleHob(const EFI_HOB_GENERIC_HEADER& hob);

struct ControllerName {
    std::optional<std::u16string> text;
    bool childMatched = false;  // some driver has made the given child from this controller
};

// The English name that the managing driver gives to the controller or, when one is given, to its child.
ControllerName GetControllerName(EFI_HANDLE controller, EFI_HANDLE child = nullptr);

}  // namespace foyer
