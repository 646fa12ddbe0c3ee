// Baseline JPEG files of three components, with luma sampled 1x1 or 2x2. Any other sampling gives a black picture;
// any other kind of file, EFI_UNSUPPORTED.
#pragma once

#include "boot/image/picture.h"

namespace foyer {

bool IsJpeg(Bytes file);

// For logos: restart intervals are understood, and damaged picture data fails.
Result<Picture> DecodeJpegToPixels(Bytes file);

// For the graphical setup: only JFIF files without a restart interval, and what follows damaged data stays black.
Result<Picture> DecodeJpegToRgb(Bytes file);

}  // namespace foyer
