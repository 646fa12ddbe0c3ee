// CSurface: the cached picture of one view's own content. It holds pixels of its own only once something is drawn:
// until then it is a plain colour, or an image shared with the cache.
#pragma once

#include "base/ref.h"
#include "gui/gfx/bitmap.h"

namespace foyer {

class CSurface {
public:
    // Starts again from a colour with an image, if there is one, stretched over it.
    void Reset(int width, int height, Colour background, Ref<gfx::Bitmap> image);
    // Keeps what was drawn, and lays the colour and then the image over it.
    void PaintOver(Colour background, const gfx::Bitmap* image);
    // The pixels to draw on, which show the colour and the image; null when there is no memory for them.
    gfx::Bitmap* Acquire();
    // Frees the pixels, unless Acquire() was called since the last Reset().
    void Trim();
    void Discard() { *this = {}; }

    bool IsEmpty() const { return !GetBitmap() && gfx::AlphaOf(background_) == 0; }
    bool OwnsPixels() const { return drawn_; }
    bool HasSize(int width, int height) const { return width == width_ && height == height_; }
    // Null when the surface is only its colour.
    const gfx::Bitmap* GetBitmap() const { return drawn_ ? pixels_.Get() : image_.Get(); }
    Colour GetColour() const { return background_; }

private:
    int width_ = 0;
    int height_ = 0;
    Colour background_ = gfx::kTransparent;
    Ref<gfx::Bitmap> image_;
    Ref<gfx::Bitmap> pixels_;
    bool drawn_ = false;
};

}  // namespace foyer
