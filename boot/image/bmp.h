// Uncompressed, bottom-up BMP files.
#pragma once

#include "boot/image/picture.h"

namespace foyer {

bool IsBmp(Bytes file);

// The file that starts at `start`, as long as its header says; empty when it is no BMP.
Bytes BmpFileAt(const uint8_t* start);

// Takes 1, 4, 8, 24 and 32 bits a pixel. EFI_UNSUPPORTED for anything else, and for a damaged file.
Result<Picture> BmpToPixels(Bytes file);

// A file of 24 bits a pixel, or of 32 that keep each pixel's top byte.
Result<Buffer> EncodeBmp(const Picture& picture, uint16_t bitsPerPixel = 24);

}  // namespace foyer
