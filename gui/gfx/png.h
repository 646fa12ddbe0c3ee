// PNG files of every colour type and depth.
#pragma once

#include "base/bytes.h"
#include "gui/gfx/bitmap.h"

namespace foyer::gfx {

bool IsPng(Bytes file);

// Null for a damaged or absurdly large picture.
Ref<Bitmap> DecodePng(Bytes file);

}  // namespace foyer::gfx
