// The parts of the screen that wait to be composed: a few rectangles, no two of which overlap.
#pragma once

#include <array>
#include <span>

#include "gui/gfx/geometry.h"

namespace foyer {

class DirtyRegion {
public:
    // One area more than this turns the region into the whole screen.
    static constexpr size_t kCapacity = 40;

    void Add(gfx::Rect area, const gfx::Rect& screen);
    void Clear() { count_ = 0; }
    std::span<const gfx::Rect> Areas() const { return {areas_.data(), count_}; }

private:
    std::array<gfx::Rect, kCapacity> areas_;
    size_t count_ = 0;
};

}  // namespace foyer
