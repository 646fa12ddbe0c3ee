// A drag whose release flings the view on, slowing down until it rests.
#pragma once

#include "gui/widgets/motion/animation.h"
#include "gui/widgets/motion/trackers.h"

namespace foyer {

class KineticScrollModel {
public:
    explicit KineticScrollModel(DragAxes axes);

    void Begin();
    void End();
    void StopFling() { fling_.Stop(); }

    // Its view, axes and limits hold for the fling too.
    DragTracker drag;
    // A fling ends on a multiple of these; 0 lets it end anywhere.
    int pageWidth = 0;
    int pageHeight = 0;

private:
    void Step(double fraction);

    gfx::Point start_;
    gfx::Point end_;
    CAnimation fling_;
};

}  // namespace foyer
