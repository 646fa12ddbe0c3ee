#include "engine/console/graphics_screen.h"

#include <algorithm>
#include <bit>

#include "base/pool.h"
#include "base/protocol.h"
#include "uefi/graphics_output.h"

namespace foyer {
namespace {

Resolution ResolutionOf(const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode) {
    return {mode.HorizontalResolution, mode.VerticalResolution};
}

size_t Distance(Resolution a, Resolution b) {
    const auto gap = [](size_t x, size_t y) { return std::max(x, y) - std::min(x, y); };
    return gap(a.width, b.width) + gap(a.height, b.height);
}

}  // namespace

EFI_GRAPHICS_OUTPUT_PROTOCOL*& ConsoleGraphicsOutput() {
    static EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = nullptr;
    return graphics;
}

EFI_HANDLE FindDisplayDevice() {
    for (const EFI_HANDLE handle : LocateHandles(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid)) {
        if (HandleHasProtocol(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid)) return handle;
    }
    return nullptr;
}

EFI_GRAPHICS_OUTPUT_PROTOCOL* LocateConsoleGraphicsOutput() {
    // The first instance is taken, not the device's own: it may be the console's, which draws on every display.
    return ConsoleGraphicsOutput() = FindDisplayDevice() ? LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>() : nullptr;
}

std::optional<Resolution> GetGopResolution() {
    const EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = ConsoleGraphicsOutput();
    if (!graphics || !graphics->Mode || !graphics->Mode->Info) return std::nullopt;
    return ResolutionOf(*graphics->Mode->Info);
}

std::vector<VideoMode> ListVideoModes(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics) {
    std::vector<VideoMode> modes;
    for (uint32_t number = 0; number < graphics.Mode->MaxMode; ++number) {
        size_t size = 0;
        EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
        if (EFI_ERROR(graphics.QueryMode(&graphics, number, &size, &info))) continue;
        const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> owner(info);
        if (size != 0) modes.push_back({number, ResolutionOf(*info)});
    }
    return modes;
}

void SetClosestVideoMode(Resolution wanted) {
    EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = LocateConsoleGraphicsOutput();
    if (!graphics) return;
    const std::vector<VideoMode> modes = ListVideoModes(*graphics);
    const auto closest =
        std::min_element(modes.rbegin(), modes.rend(), [wanted](const VideoMode& a, const VideoMode& b) {
            return Distance(a.resolution, wanted) < Distance(b.resolution, wanted);
        });
    graphics->SetMode(graphics, modes.empty() ? 0 : closest->number);
}

void FillGopRect(ScreenRect area, uint32_t colour) {
    EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = ConsoleGraphicsOutput();
    if (!graphics) return;
    auto pixel = std::bit_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(colour);
    graphics->Blt(graphics, &pixel, EfiBltVideoFill, 0, 0, area.left, area.top, area.width, area.height, 0);
}

void ClearGopScreen() {
    if (const auto screen = GetGopResolution()) FillGopRect({0, 0, screen->width, screen->height}, 0);
}

}  // namespace foyer
