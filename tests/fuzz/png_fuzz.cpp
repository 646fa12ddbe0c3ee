// The toolkit's way from encoded bytes to a bitmap. The seeds are PNG files; the other decoders have targets of their
// own.
#include "gui/images/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    foyer::DecodeImage({data, size});
    return 0;
}
