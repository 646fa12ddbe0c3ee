#include "boot/post/video_mode.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/protocol.h"
#include "boot/post/power_on_screen.h"
#include "engine/console/graphics_screen.h"
#include "uefi/graphics_output.h"

namespace foyer {
namespace {

constexpr Resolution kStandardResolution = {1024, 768};

struct Edid {
    static constexpr uint8_t kFirstTimingIsPreferred = 0x02;

    // The top four bits of each size lie in the high nibble of a byte that it shares with the blanking.
    struct Size {
        uint8_t low, blanking, high;

        size_t Pixels() const { return size_t{high} >> 4 << 8 | low; }
    };

    uint8_t identity[24];
    uint8_t features;
    uint8_t coloursAndStandardTimings[29];
    uint8_t pixelClock[2];
    Size width, height;
};
static_assert(offsetof(Edid, width) == 56 && offsetof(Edid, height) == 59);

std::optional<Resolution> PreferredResolution(const EFI_EDID_ACTIVE_PROTOCOL* display) {
    const auto edid = display && display->Edid ? LoadAt<Edid>({display->Edid, display->SizeOfEdid}) : std::nullopt;
    if (!edid || !(edid->features & Edid::kFirstTimingIsPreferred)) return std::nullopt;
    const Resolution preferred = {edid->width.Pixels(), edid->height.Pixels()};
    return preferred.width != 0 && preferred.height != 0 ? std::optional(preferred) : std::nullopt;
}

// Higher is better; 0 will not do.
int Merit(Resolution mode, std::optional<Resolution> preferred) {
    if (mode == preferred) return 3;
    if (preferred && preferred->width * mode.height == preferred->height * mode.width) return 2;
    return mode == kStandardResolution ? 1 : 0;
}

}  // namespace

void SelectPostVideoMode() {
    // Set through the instance that everything draws through: set on the device alone, a console's instance above it
    // would go on drawing for the old size. The display's timing is still read from the device.
    EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = LocateConsoleGraphicsOutput();
    if (!graphics) return;
    const auto* display = HandleProtocol<EFI_EDID_ACTIVE_PROTOCOL>(FindDisplayDevice());
    if (display && QuietBootSetting() != QuietBoot::LogoAtNativeResolution) return ClearGopScreen();

    const std::optional<Resolution> preferred = PreferredResolution(display);
    const auto merit = [&preferred](const VideoMode& mode) { return Merit(mode.resolution, preferred); };
    const std::vector<VideoMode> modes = ListVideoModes(*graphics);
    const auto best = std::ranges::max_element(modes.rbegin(), modes.rend(), {}, merit);  // the last among equals
    if (best == modes.rend() || merit(*best) == 0) return;
    graphics->SetMode(graphics, best->number);
    ClearGopScreen();
}

}  // namespace foyer
