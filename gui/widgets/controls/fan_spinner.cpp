#include "gui/widgets/controls/fan_spinner.h"

#include "gui/gfx/canvas.h"

namespace foyer {
namespace {

// The pictures' ids count down from the first.
struct Cycle {
    uint16_t firstImage;
    int frames;
};
constexpr Cycle kFastCycle{1844, 6};
constexpr Cycle kSlowCycle{1854, 10};

constexpr uint32_t kInitialFrameMs = 50;
constexpr uint32_t kQuickFrameMs = 33;
constexpr uint32_t kLeisurelyFrameMs = 62;
constexpr uint32_t kCrawlFrameMs = 500;

}  // namespace

CFanSpinner::CFanSpinner(CView* parent)
    : CWidget(parent), period_(kInitialFrameMs, EaseLinear, {.ended = [this] { Advance(); }}) {
    period_.repeat = true;
}

void CFanSpinner::SetSpeedClass(FanSpeedClass speed) {
    switch (speed) {
    case FanSpeedClass::Fast:
    case FanSpeedClass::Slow: slow_ = speed == FanSpeedClass::Slow; [[fallthrough]];
    case FanSpeedClass::QuickFrames:
    case FanSpeedClass::QuickFramesToo: period_.durationMs = kQuickFrameMs; break;
    case FanSpeedClass::Crawl: period_.durationMs = kCrawlFrameMs; break;
    case FanSpeedClass::Leisurely: period_.durationMs = kLeisurelyFrameMs; break;
    }
}

void CFanSpinner::SetSpinning(bool on) {
    on ? period_.Start() : period_.Stop();
    GetView()->Redraw();
}

void CFanSpinner::SetFixedImage(uint16_t id) {
    if (std::exchange(fixedImage_, id) != id) GetView()->Redraw();
}

uint16_t CFanSpinner::ShownImageId() const {
    const Cycle cycle = slow_ ? kSlowCycle : kFastCycle;
    // Just after a change of cycle the count may be beyond the new one's pictures.
    return fixedImage_ != 0 ? fixedImage_ : static_cast<uint16_t>(cycle.firstImage - step_ % cycle.frames);
}

void CFanSpinner::Advance() {
    step_ = (step_ + 1) % (slow_ ? kSlowCycle : kFastCycle).frames;
    if (fixedImage_ == 0) GetView()->Redraw();
}

void CFanSpinner::Draw(gfx::Canvas& canvas) {
    DrawWidgetFrame(canvas);
    const Ref<gfx::Bitmap> picture = CImageCache::GetById(Looks().face[Look::Normal].packaged.resource, ShownImageId());
    if (picture) canvas.DrawBitmapRect(*picture, {0, 0, GetView()->GetWidth(), GetView()->GetHeight()});
}

}  // namespace foyer
