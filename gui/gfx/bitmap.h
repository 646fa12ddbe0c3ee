// A picture in memory: premultiplied 32-bit ARGB, rows without padding. Where it is opaque, its pixels are those
// of the graphics output protocol.
#pragma once

#include <cstdint>
#include <span>

#include "base/ref.h"
#include "gui/gfx/colour.h"
#include "gui/gfx/geometry.h"

union pixman_image;

namespace foyer::gfx {

class Bitmap final : public RefCounted {
public:
    static constexpr int kMaxSide = 16384;

    // A transparent bitmap; null when a side is not within 1 to kMaxSide, or when memory runs out.
    static Ref<Bitmap> Create(int width, int height);

    // Takes over an image of the raster library; use Create().
    explicit Bitmap(pixman_image* image);
    ~Bitmap() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    std::span<uint32_t> Pixels() { return {pixels_, static_cast<size_t>(width_) * height_}; }
    std::span<const uint32_t> Pixels() const { return {pixels_, static_cast<size_t>(width_) * height_}; }
    std::span<uint32_t> Row(int y) { return Pixels().subspan(static_cast<size_t>(y) * width_, width_); }
    std::span<const uint32_t> Row(int y) const { return Pixels().subspan(static_cast<size_t>(y) * width_, width_); }
    uint32_t At(int x, int y) const { return Row(y)[x]; }

    void Clear(Colour colour = kTransparent);

    // An opaque bitmap is copied, not blended, and hides what lies under it.
    bool IsOpaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    // Sets the opaque mark from the pixels.
    void DetectOpacity();

private:
    friend class Canvas;

    pixman_image* image_;
    uint32_t* pixels_;
    int width_;
    int height_;
    bool opaque_ = false;
};

}  // namespace foyer::gfx
