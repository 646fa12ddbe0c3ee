#include "gui/gfx/png.h"

#include <png.h>

#include "base/byte_reader.h"
#include "base/scope_exit.h"

namespace foyer::gfx {
namespace {

constexpr size_t kSignatureSize = 8;
constexpr uint64_t kMaxPixels = 4096 * 4096;
constexpr size_t kChunkCrcSize = 4;
constexpr uint32_t kEndChunk = 0x49454E44;  // "IEND"

// libpng takes a buffer of the size that a chunk claims before it reads the chunk, so a few bytes could ask for
// hundreds of megabytes. Every chunk must lie within the file.
bool ChunksFit(Bytes file) {
    ByteReader in(file);
    in.Skip(kSignatureSize);
    while (in.Ok() && !in.AtEnd()) {
        const uint32_t length = in.U32Be();
        const uint32_t type = in.U32Be();
        in.Skip(size_t{length} + kChunkCrcSize);
        if (type == kEndChunk) break;
    }
    return in.Ok();
}

void PremultiplyPixels(Bitmap& bitmap) {
    bool opaque = true;
    for (uint32_t& pixel : bitmap.Pixels()) {
        if (AlphaOf(pixel) == kOpaque) continue;
        pixel = Premultiply(pixel);
        opaque = false;
    }
    bitmap.SetOpaque(opaque);
}

}  // namespace

bool IsPng(Bytes file) {
    return file.size() >= kSignatureSize && png_sig_cmp(file.data(), 0, kSignatureSize) == 0;
}

Ref<Bitmap> DecodePng(Bytes file) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    const ScopeExit release([&image] { png_image_free(&image); });
    if (!ChunksFit(file) || !png_image_begin_read_from_memory(&image, file.data(), file.size())) return nullptr;
    if (uint64_t{image.width} * image.height > kMaxPixels) return nullptr;

    Ref<Bitmap> bitmap = Bitmap::Create(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!bitmap) return nullptr;
    // A file without an alpha channel or a transparent colour comes out opaque, with nothing to premultiply.
    const bool opaque = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0;
    image.format = PNG_FORMAT_BGRA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!png_image_finish_read(&image, nullptr, bitmap->Pixels().data(), 0, nullptr)) return nullptr;
    if (opaque) {
        bitmap->SetOpaque(true);
    } else {
        PremultiplyPixels(*bitmap);
    }
    return bitmap;
}

}  // namespace foyer::gfx
