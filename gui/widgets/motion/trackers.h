// Gestures that move or resize a view with the pointer. The owner calls Begin() on a press and End() on the release.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gui/input/pointer_listener.h"
#include "gui/view/weak_view.h"

namespace foyer {

enum class DragAxes { Horizontal = 0, Vertical = 1, Both = 2 };

// Of a position in its parent, or of a size. Where they cross, the maximum wins.
struct DragLimits {
    std::optional<int> minX{}, minY{}, maxX{}, maxY{};

    gfx::Point Clamp(gfx::Point point) const;
};

class GestureTracker : public PointerListener {
public:
    GestureTracker(const GestureTracker&) = delete;
    GestureTracker& operator=(const GestureTracker&) = delete;

    // Normally the owner has ended the gesture by now, but not if the pressed view went away under the pointer.
    void LeftUp(gfx::Point) override { Detach(); }

    bool IsActive() const { return active_; }
    // `wanted` within the limits on the axes that move, and `present` on the other.
    gfx::Point Constrain(gfx::Point wanted, gfx::Point present) const;

    WeakView view;
    DragAxes axes = DragAxes::Both;
    DragLimits limits;

protected:
    GestureTracker() = default;
    ~GestureTracker() { Detach(); }

    void Attach();
    void Detach();

    gfx::Point press_;

private:
    bool active_ = false;
};

// In pixels per second.
struct Velocity {
    double x = 0;
    double y = 0;
};

class DragTracker final : public GestureTracker {
public:
    void Begin();
    // The pointer's mean velocity over its last moves; none after a short drag, or one that ends where it began.
    Velocity End();
    void PointerMove(gfx::Point at) override;

    // For a scroll thumb: the view moves against the pointer, and further the taller it is.
    bool mirroredVertical = false;

private:
    static constexpr size_t kSamples = 5;

    void Follow(gfx::Point at);
    void Sample(gfx::Point at);

    gfx::Point grip_;  // from the pointer to the view's corner
    gfx::Point lastPoint_;
    uint64_t lastTicks_ = 0;
    std::array<Velocity, kSamples> samples_{};
    size_t moves_ = 0;
};

class ResizeTracker final : public GestureTracker {
public:
    void Begin();
    void End() { Detach(); }
    void PointerMove(gfx::Point at) override;

private:
    gfx::Point startSize_;
};

}  // namespace foyer
