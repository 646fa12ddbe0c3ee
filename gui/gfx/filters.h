// The filters that the raster library lacks.
#pragma once

#include <span>

#include "gui/gfx/bitmap.h"

namespace foyer::gfx {

// Replaces each of `count` bytes, `step` apart, by the mean of those within `radius` of it; the ends repeat outwards.
// `scratch` holds at least `count` bytes.
void BoxBlurLine(uint8_t* first, int count, size_t step, int radius, std::span<uint8_t> scratch);

// A box blur 21 pixels wide, in place. The result is opaque.
void BlurBehindPopup(Bitmap& bitmap);

void ApplyColourMatrix(Bitmap& bitmap, const ColourMatrix& matrix);

}  // namespace foyer::gfx
