// CFanSpinner: a fan icon that turns while the fan runs.
#pragma once

#include "gui/widgets/motion/animation.h"
#include "gui/widgets/widget.h"

namespace foyer {

// Fast and Slow choose the cycle of pictures; the others change only how long each picture shows.
enum class FanSpeedClass : uint8_t {
    Fast = 0,
    Slow = 1,
    QuickFrames = 2,
    QuickFramesToo = 3,
    Crawl = 4,
    Leisurely = 5
};

class CFanSpinner final : public CWidget {
public:
    explicit CFanSpinner(CView* parent);

    void SetSpeedClass(FanSpeedClass speed);
    void SetSpinning(bool on);
    // Shown in place of the fan while it is not 0.
    void SetFixedImage(uint16_t id);
    uint16_t ShownImageId() const;

    void Draw(gfx::Canvas& canvas) override;

private:
    void Advance();

    CAnimation period_;
    uint16_t fixedImage_ = 0;
    int step_ = 0;
    bool slow_ = false;
};

}  // namespace foyer
