// CImageCache: every picture is decoded once and kept. One that cannot be had gives the placeholder, which is the
// picture "file://invalid.png", read once; where no drive holds that file it is null and nothing is shown.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foyer/image_provider.h"
#include "gui/gfx/bitmap.h"

namespace foyer {

namespace CImageCache {

Ref<gfx::Bitmap> GetPlaceholder();
// A built-in file's name, or "file://" and a path.
Ref<gfx::Bitmap> GetByPath(std::string_view path);
// Ids are unique across packages: the first picture loaded for an id serves every later request.
Ref<gfx::Bitmap> GetById(const EFI_GUID& resource, uint16_t id);
inline Ref<gfx::Bitmap> Get(const ImageRef& image) {
    return GetById(image.resource, image.id);
}
// Replaces the picture kept under `key`. Too few bytes give a transparent picture, and none the placeholder.
Ref<gfx::Bitmap> SetFromPixels(std::span<const uint8_t> pixels, int width, int height, const EFI_GUID& key);

}  // namespace CImageCache
}  // namespace foyer
