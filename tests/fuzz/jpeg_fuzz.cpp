#include "boot/image/jpeg.h"
#include "boot/image/jpeg_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A few bytes may claim gigabytes, which the firmware refuses but the fuzzer would report.
    constexpr size_t kMostPixels = 1 << 20;
    const auto header = foyer::ParseJpegMarkers({data, size});
    if (header && header->width * header->height <= kMostPixels) (void)foyer::DecodeJpegToPixels({data, size});
    return 0;
}
