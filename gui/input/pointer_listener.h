// Raw pointer events, in screen pixels, before any view is looked for.
#pragma once

#include "gui/gfx/geometry.h"

namespace foyer {

class PointerListener {
public:
    virtual void PointerMove(gfx::Point) {}
    virtual void LeftDown(gfx::Point) {}
    virtual void LeftUp(gfx::Point) {}
    virtual void RightDown(gfx::Point) {}
    virtual void RightUp(gfx::Point) {}
    virtual void ThirdButton(gfx::Point) {}
    virtual void ForgetHover() {}

protected:
    ~PointerListener() = default;
};

}  // namespace foyer
