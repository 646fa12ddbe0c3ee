#include "board/platform/health_driver.h"

#include "base/protocol.h"
#include "base/result.h"
#include "board/log.h"
#include "board/options.h"
#include "uefi/driver_model.h"

namespace foyer::board {
namespace {

struct HealthDriver {
    EFI_HANDLE driver = nullptr, controller = nullptr;
    bool repaired = false;
};

HealthDriver board;

EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                                  EFI_DRIVER_HEALTH_STATUS* status, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                  EFI_HII_HANDLE* form) {
    if (status == nullptr) return EFI_INVALID_PARAMETER;
    if (child != nullptr || (controller != nullptr && controller != board.controller)) return EFI_UNSUPPORTED;
    *status = board.repaired ? EfiDriverHealthStatusHealthy : EfiDriverHealthStatusRepairRequired;
    if (messages != nullptr) *messages = nullptr;
    if (form != nullptr) *form = nullptr;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                         EFI_DRIVER_HEALTH_REPAIR_NOTIFY) {
    if (controller != board.controller || child != nullptr) return EFI_UNSUPPORTED;
    board.repaired = true;
    Log("health: controller repaired");
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetDriverName(EFI_COMPONENT_NAME2_PROTOCOL*, const char*, const char16_t** name) {
    *name = u"Foyer Storage Driver";
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetControllerName(EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child, const char*,
                                    const char16_t** name) {
    if (controller != board.controller || child != nullptr) return EFI_UNSUPPORTED;
    *name = u"Storage Controller";
    return EFI_SUCCESS;
}

EFI_DRIVER_HEALTH_PROTOCOL health = {GetHealthStatus, Repair};
EFI_COMPONENT_NAME2_PROTOCOL names = {GetDriverName, GetControllerName, "en-US;fr-FR"};

// Something for the driver to manage.
struct ControllerMark {
    static constexpr EFI_GUID kGuid = "4E1B93D7-2C68-4A05-B8F1-7D3A60C29E58"_guid;
} mark;

}  // namespace

EFI_STATUS InstallHealthDriver() {
    if (!Option("unhealthy-driver")) return EFI_SUCCESS;
    RETURN_IF_ERROR(InstallProtocol(board.driver, health));
    RETURN_IF_ERROR(InstallProtocol(board.driver, names));
    return InstallProtocol(board.controller, mark);
}

}  // namespace foyer::board
