#include "board/platform/status_codes.h"

#include "base/protocol.h"
#include "board/log.h"
#include "uefi/status_code.h"

namespace foyer::board {
namespace {

EFI_STATUS EFIAPI ReportStatusCode(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value, uint32_t, const EFI_GUID*,
                                   const EFI_STATUS_CODE_DATA*) {
    Log("status 0x%08X 0x%08X", type, value);
    return EFI_SUCCESS;
}

EFI_STATUS_CODE_PROTOCOL protocol = {ReportStatusCode};

}  // namespace

EFI_STATUS InstallStatusCodeLog() {
    // The platform's own drivers keep the instance that they have already found.
    for (EFI_HANDLE handle : LocateHandles(protocol.kGuid)) {
        UninstallProtocol(handle, *HandleProtocol<EFI_STATUS_CODE_PROTOCOL>(handle));
    }
    return InstallProtocol(protocol);
}

}  // namespace foyer::board
