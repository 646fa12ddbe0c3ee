#include "boot/post/progress_bar.h"

#include <algorithm>

#include "engine/post_state.h"

namespace foyer {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kSilver = 0xC0C0C0;
constexpr size_t kFrameWidth = 2;

struct ProgressBar {
    ScreenRect area;
    size_t stepWidth;
    size_t progress = 0;
};

std::optional<ProgressBar> bar;
// Outlives a bar: one started once the screen is up must still be drawn.
bool screenReady = false;

void Draw(ScreenRect area, size_t progress) {
    FillGopRect(area, kSilver);
    const size_t filled = std::max(progress, kFrameWidth);
    if (filled + kFrameWidth >= area.width || area.height <= 2 * kFrameWidth) return;
    FillGopRect(
        {area.left + filled, area.top + kFrameWidth, area.width - filled - kFrameWidth, area.height - 2 * kFrameWidth},
        kBlack);
}

}  // namespace

EFI_STATUS StartProgressBar(ScreenRect area, size_t steps) {
    if (steps == 0) return EFI_INVALID_PARAMETER;
    area.width -= area.width % steps;
    bar = ProgressBar{area, area.width / steps};
    return EFI_SUCCESS;
}

EFI_STATUS StepProgressBar() {
    if (!bar) return EFI_UNSUPPORTED;
    bar->progress += bar->stepWidth;
    if (screenReady && Post().logoDisplayed && bar->progress <= bar->area.width) Draw(bar->area, bar->progress);
    return EFI_SUCCESS;
}

void ShowProgressBar() {
    screenReady = true;
    StepProgressBar();
}

}  // namespace foyer
