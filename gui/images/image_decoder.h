// Chooses the decoder for an encoded picture by its first bytes.
#pragma once

#include "base/bytes.h"
#include "gui/gfx/bitmap.h"

namespace foyer {

// Gives null for data that it cannot decode.
using ImageDecoder = Ref<gfx::Bitmap> (*)(Bytes file);

// JPEG or PNG where the data say so, else BMP.
ImageDecoder ImageDecoderFactory(Bytes file);

inline Ref<gfx::Bitmap> DecodeImage(Bytes file) {
    return ImageDecoderFactory(file)(file);
}

}  // namespace foyer
