#include "gui/render/surface.h"

#include "gui/gfx/canvas.h"

namespace foyer {

void CSurface::Reset(int width, int height, Colour background, Ref<gfx::Bitmap> image) {
    if (width != width_ || height != height_) pixels_ = nullptr;
    width_ = width;
    height_ = height;
    background_ = background;
    image_ = std::move(image);
    drawn_ = false;
    if (!image_) return;

    const bool fits = image_->Width() == width && image_->Height() == height;
    const bool needsBackground = gfx::AlphaOf(background) != 0 && !image_->IsOpaque();
    if ((!fits || needsBackground) && !Acquire()) image_ = nullptr;
}

gfx::Bitmap* CSurface::Acquire() {
    if (drawn_) return pixels_.Get();
    const bool isNew = !pixels_;
    if (isNew) pixels_ = gfx::Bitmap::Create(width_, height_);
    if (!pixels_) return nullptr;
    drawn_ = true;

    if (!isNew || background_ != gfx::kTransparent) pixels_->Clear(background_);
    if (image_) {
        gfx::Canvas(*pixels_).DrawBitmapRect(*image_, pixels_->Bounds());
        if (image_->IsOpaque()) pixels_->SetOpaque(true);
    }
    return pixels_.Get();
}

void CSurface::PaintOver(Colour background, const gfx::Bitmap* image) {
    gfx::Bitmap* pixels = Acquire();
    if (!pixels) return;
    gfx::Canvas canvas(*pixels);
    if (gfx::AlphaOf(background) != 0) canvas.Fill(background);
    if (image) canvas.DrawBitmapRect(*image, pixels->Bounds());
}

void CSurface::Trim() {
    if (!drawn_) pixels_ = nullptr;
}

}  // namespace foyer
