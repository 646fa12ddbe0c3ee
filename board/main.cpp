// The board as OVMF starts it, in the place of a kernel. It never returns, so OVMF's own boot manager never runs.
#include "base/device_path.h"
#include "base/hardware.h"
#include "base/protocol.h"
#include "base/text.h"
#include "board/bench/bench.h"
#include "board/board.h"
#include "board/boot/boot_manager.h"
#include "board/log.h"
#include "board/platform/host_files.h"
#include "uefi/dxe_services.h"
#include "uefi/loaded_image.h"

namespace foyer::board {
namespace {

std::string CommandLine() {
    const auto& image = *HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle());
    return Narrow(Utf16In({static_cast<const uint8_t*>(image.LoadOptions), image.LoadOptionsSize}));
}

// The volume as a flash part holds it, in memory. The host's copy is gone before the clock starts: releasing its pool,
// which the firmware fills as it frees, is no part of loading the driver.
Result<MutableBytes> PlaceVolume() {
    auto volume = ReadHostFile("test.fv");
    if (!volume) volume = ReadHostFile("foyer.fv");
    RETURN_IF_ERROR(volume.Status());
    EFI_PHYSICAL_ADDRESS address = 0;
    const size_t pages = AlignUp(volume->size(), EFI_PAGE_SIZE) / EFI_PAGE_SIZE;
    RETURN_IF_ERROR(BootServices().AllocatePages(AllocateAnyPages, EfiBootServicesData, pages, &address));
    const MutableBytes flash(reinterpret_cast<uint8_t*>(address), volume->size());
    CopyBytes(flash, *volume);
    return flash;
}

// The firmware loads the driver from its volume, as it would from a flash part. A test may bring a volume of its own.
EFI_STATUS DispatchDriver() {
    const Result<MutableBytes> flash = PlaceVolume();
    RETURN_IF_ERROR(flash.Status());
    const auto& services = *static_cast<EFI_DXE_SERVICES*>(FindConfigurationTable(EFI_DXE_SERVICES::kGuid));
    EFI_HANDLE handle = nullptr;
    NoteDriverDispatched();
    RETURN_IF_ERROR(services.ProcessFirmwareVolume(flash->data(), flash->size(), &handle));
    return services.Dispatch();
}

// A test's own image plays the part of one more platform driver.
EFI_STATUS StartProbe(Buffer& file) {
    EFI_HANDLE image = nullptr;
    RETURN_IF_ERROR(
        BootServices().LoadImage(false, BoardImage(), DevicePath().Get(), file.data(), file.size(), &image));
    return BootServices().StartImage(image, nullptr, nullptr);
}

void PowerOn() {
    NoteBoardReached();
    Log("board: power on");
    BootServices().SetWatchdogTimer(0, 0, 0, nullptr);
    ConnectAllControllers();
    InstallComponents(CommandLine());
    WatchBootFlowSignals();
    Log("board: driver dispatched, status %zx", DispatchDriver());
    NoteDriverStarted();
    if (auto probe = ReadHostFile("probe.efi")) Log("board: probe ended, status %zx", StartProbe(*probe));
    Log("board: boot manager ended, status %zx", RunBootManager());
}

}  // namespace
}  // namespace foyer::board

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    foyer::board::PowerOn();
    foyer::board::Log("board: halted");
    foyer::HaltMachine();
}
