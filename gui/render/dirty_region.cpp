#include "gui/render/dirty_region.h"

namespace foyer {

void DirtyRegion::Add(gfx::Rect area, const gfx::Rect& screen) {
    area = area.Intersection(screen);
    if (area.IsEmpty()) return;

    // Each join makes the area larger, so the search starts again: it may now meet one that it had passed.
    for (size_t i = 0; i < count_;) {
        if (areas_[i].Contains(area)) return;
        if (areas_[i].Intersects(area)) {
            area = area.Union(areas_[i]);
            areas_[i] = areas_[--count_];
            i = 0;
        } else {
            ++i;
        }
    }
    if (count_ == kCapacity) {
        count_ = 0;
        area = screen;
    }
    areas_[count_++] = area;
}

}  // namespace foyer
