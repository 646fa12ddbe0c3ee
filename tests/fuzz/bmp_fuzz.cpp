/*
 * Decodes the input as a BMP and, when that succeeds, runs the picture through the scaler with the
 * uneven size 7, 5.
 */
#include "boot/image/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto picture = foyer::BmpToPixels({data, size})) (void)foyer::BilinearScale(*picture, 7, 5);
    return 0;
}
