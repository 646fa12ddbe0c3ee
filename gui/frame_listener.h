// The steps at the start of each pass of a loop. Each runs only when it was requested.
#pragma once

namespace foyer {

enum class FrameKind {
    FullRepaint = 1,     // dirty views draw into their surfaces
    PartialRepaint = 2,  // dirty areas are composed and shown
    AnimationTick = 3,
};

class FrameListener {
public:
    virtual void OnFrame(FrameKind kind) = 0;

protected:
    ~FrameListener() = default;
};

}  // namespace foyer
