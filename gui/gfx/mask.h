// Mask: a byte of coverage for each pixel of a rectangle. Text and blurred shapes are painted through one.
#pragma once

#include <optional>

#include "base/buffer.h"
#include "gui/gfx/paint.h"
#include "gui/gfx/typeface.h"

namespace foyer::gfx {

class Mask {
public:
    // Uncovered; nothing for an empty rectangle, or when memory runs out.
    static std::optional<Mask> Create(const Rect& bounds);

    const Rect& Bounds() const { return bounds_; }
    uint8_t* Data() { return coverage_.data(); }
    int Stride() const { return stride_; }

    void AddGlyph(const GlyphImage& glyph, Point pen);
    // The shape spreads by the blur's radius, for which the bounds should leave room.
    void Apply(const Blur& blur);

private:
    Mask(const Rect& bounds, int stride, Buffer coverage)
        : bounds_(bounds), stride_(stride), coverage_(std::move(coverage)) {}

    void BoxBlur(int radius);

    Rect bounds_;
    int stride_;
    Buffer coverage_;
};

}  // namespace foyer::gfx
