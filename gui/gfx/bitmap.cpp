#include "gui/gfx/bitmap.h"

#include <algorithm>
#include <pixman.h>

namespace foyer::gfx {

Ref<Bitmap> Bitmap::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, 0);
    return image ? MakeRef<Bitmap>(image) : nullptr;
}

Bitmap::Bitmap(pixman_image* image)
    : image_(image),
      pixels_(pixman_image_get_data(image)),
      width_(pixman_image_get_width(image)),
      height_(pixman_image_get_height(image)) {}

Bitmap::~Bitmap() {
    pixman_image_unref(image_);
}

void Bitmap::Clear(Colour colour) {
    constexpr int kBitsPerPixel = 32;
    const uint32_t pixel = Premultiply(colour);
    if (!pixman_fill(pixels_, width_, kBitsPerPixel, 0, 0, width_, height_, pixel)) std::ranges::fill(Pixels(), pixel);
    opaque_ = AlphaOf(colour) == kOpaque;
}

void Bitmap::DetectOpacity() {
    opaque_ = std::ranges::all_of(Pixels(), [](uint32_t pixel) { return AlphaOf(pixel) == kOpaque; });
}

}  // namespace foyer::gfx
