#include "gui/images/image_decoder.h"

#include <algorithm>

#include "boot/image/bmp.h"
#include "boot/image/jpeg.h"
#include "gui/gfx/png.h"

namespace foyer {
namespace {

Ref<gfx::Bitmap> ToBitmap(const Result<Picture>& picture) {
    if (!picture) return nullptr;
    Ref<gfx::Bitmap> bitmap =
        gfx::Bitmap::Create(static_cast<int>(picture->Width()), static_cast<int>(picture->Height()));
    if (!bitmap) return nullptr;
    for (int y = 0; y < bitmap->Height(); ++y) {
        std::ranges::transform(picture->Row(y), bitmap->Row(y).begin(),
                               [](Pixel pixel) { return gfx::WithAlpha(pixel, gfx::kOpaque); });
    }
    bitmap->SetOpaque(true);
    return bitmap;
}

Ref<gfx::Bitmap> JpegImageDecoder(Bytes file) {
    return ToBitmap(DecodeJpegToRgb(file));
}

Ref<gfx::Bitmap> DecodeBmp(Bytes file) {
    return ToBitmap(BmpToPixels(file));
}

// The start-of-image marker and the first byte of the marker after it.
bool StartsAsJpeg(Bytes file) {
    constexpr uint8_t kSignature[] = {0xFF, 0xD8, 0xFF};
    return file.size() >= sizeof kSignature && std::ranges::equal(file.first(sizeof kSignature), kSignature);
}

}  // namespace

ImageDecoder ImageDecoderFactory(Bytes file) {
    if (StartsAsJpeg(file)) return JpegImageDecoder;
    return gfx::IsPng(file) ? gfx::DecodePng : DecodeBmp;
}

}  // namespace foyer
