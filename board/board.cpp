#include "board/board.h"

#include "base/firmware.h"
#include "board/bench/bench.h"
#include "board/boot/boot_manager.h"
#include "board/boot/hash_service.h"
#include "board/boot/image_signatures.h"
#include "board/boot/legacy_bios.h"
#include "board/boot/platform_steps.h"
#include "board/boot/post_protocols.h"
#include "board/boot/secure_boot_keys.h"
#include "board/console/console_control.h"
#include "board/console/display_modes.h"
#include "board/console/key_codes.h"
#include "board/console/on_screen_keyboard.h"
#include "board/fans/fan_calibration.h"
#include "board/fans/thermal_model.h"
#include "board/flash/boot_mode.h"
#include "board/flash/flash_part.h"
#include "board/flash/update_agent.h"
#include "board/forms/main_forms.h"
#include "board/images/image_provider.h"
#include "board/log.h"
#include "board/options.h"
#include "board/platform/ahci_bus.h"
#include "board/platform/chipset.h"
#include "board/platform/health_driver.h"
#include "board/platform/health_listing.h"
#include "board/platform/locked_drive.h"
#include "board/platform/memory_profile.h"
#include "board/platform/network_card.h"
#include "board/platform/pppoe_carrier.h"
#include "board/platform/readouts.h"
#include "board/platform/status_codes.h"
#include "board/platform/storage_slots.h"
#include "board/platform/variables.h"
#include "board/pointer/pointer_driver.h"

namespace foyer::board {
namespace {

struct Component {
    const char* name;
    EFI_STATUS (*install)();
};

// In the order of installation. "without=<name>" leaves one out.
constexpr Component kComponents[] = {
    {"status-codes", InstallStatusCodeLog},
    {"variables", InstallVariableFront},
    {"chipset", InstallChipset},
    {"storage-slots", InstallStorageSlots},
    {"ahci-bus", InstallAhciBus},
    {"readouts", InstallReadouts},
    {"memory-profile", InstallMemoryProfile},
    {"fan-chip", InstallFanChip},
    {"fan-calibration", InstallFanCalibration},
    {"pointer", InstallPointerDriver},
    {"images", InstallImageProvider},
    {"forms", InstallMainForms},
    {"console-control", InstallConsoleControl},
    {"key-codes", InstallKeyCodes},
    {"on-screen-keyboard", InstallOnScreenKeyboard},
    {"boot-options", PrepareBootOptions},
    {"legacy-bios", InstallLegacyBios},
    {"image-signatures", InstallImageSignatureCheck},
    {"secure-boot-defaults", InstallSecureBootDefaults},
    {"hash-service", InstallHashService},
    {"post-protocols", InstallPostProtocols},
    {"platform-steps", InstallPlatformSteps},
    {"display-modes", InstallDisplayModes},
    {"flash", InstallFlashPart},
    {"firmware-update", InstallRunningUpdateProtocol},
    {"boot-mode", InstallBootMode},
    {"locked-drive", InstallLockedDrive},
    {"health-listing", InstallHealthListing},
    {"health-driver", InstallHealthDriver},
    {"network", PrepareNetworkCards},
    {"pppoe-carrier", InstallPppoeCarrier},
    {"bench", InstallBenchMeter},  // last, so that the pool it counts is the driver's
};

EFI_HANDLE boardImage;

}  // namespace

void InstallComponents(std::string_view commandLine) {
    boardImage = ImageHandle();
    SetCommandLine(commandLine);
    if (const EFI_STATUS status = PublishCommandLine(); EFI_ERROR(status))
        Log("board: options unpublished, %zx", status);
    for (const Component& component : kComponents) {
        if (OptionLists("without", component.name)) continue;
        const EFI_STATUS status = component.install();
        if (EFI_ERROR(status)) Log("board: %s failed with %zx", component.name, status);
    }
}

EFI_HANDLE BoardImage() {
    return boardImage;
}

}  // namespace foyer::board
