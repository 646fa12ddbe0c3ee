#include "gui/images/image_cache.h"

#include <cstdlib>

#define uthash_fatal(message) std::abort()
#include <optional>
#include <uthash.h>
#include <vector>

#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "gui/files/port_file.h"
#include "gui/images/image_decoder.h"

namespace foyer {
namespace {

// Pictures by the bytes of a key. Entries stay for the driver's lifetime.
class ImageTable {
public:
    // Null for an unknown key.
    Ref<gfx::Bitmap>* Find(Bytes key) {
        Entry* entry = nullptr;
        HASH_FIND(hh, entries_, key.data(), key.size(), entry);
        return entry ? &entry->image : nullptr;
    }

    void Store(Bytes key, Ref<gfx::Bitmap> image) {
        if (Ref<gfx::Bitmap>* stored = Find(key)) {
            *stored = std::move(image);
            return;
        }
        auto* entry = new Entry{{key.begin(), key.end()}, std::move(image), {}};
        HASH_ADD_KEYPTR(hh, entries_, entry->key.data(), entry->key.size(), entry);
    }

    // Only a picture is kept: a source that is missing, or whose data do not decode, is asked again next time, since
    // a drive may come and a file or a driver may be replaced.
    template <typename Read>
    Ref<gfx::Bitmap> Get(Bytes key, Read read) {
        if (const Ref<gfx::Bitmap>* image = Find(key)) return *image;
        const auto file = read();
        Ref<gfx::Bitmap> image = file ? DecodeImage(*file) : nullptr;
        if (!image) return CImageCache::GetPlaceholder();
        Store(key, image);
        return image;
    }

private:
    struct Entry {
        std::vector<uint8_t> key;
        Ref<gfx::Bitmap> image;
        UT_hash_handle hh;
    };
    Entry* entries_ = nullptr;
};

constinit ImageTable pathImageTable;
constinit ImageTable idImageTable;
constinit ImageTable guidImageTable;

std::optional<Bytes> ReadProviderImage(const EFI_GUID& resource, uint16_t id) {
    const auto* provider = LocateProtocol<ImageProviderProtocol>();
    // The id just below the series would stand for the picture before its first: there is none.
    if (!provider || id == kImageSeriesFirstId - 1) return std::nullopt;
    const void* data = nullptr;
    size_t size = 0;
    const bool inSeries = id >= kImageSeriesFirstId && id < kImageSeriesFirstId + 2 * kImageSeriesLength;
    const ptrdiff_t index = (id - kImageSeriesFirstId) % kImageSeriesLength;
    const EFI_STATUS status = inSeries ? provider->GetSeriesImage(&resource, id, kImageSeries, index, &data, &size)
                                       : provider->GetImage(&resource, id, &data, &size);
    if (status != EFI_SUCCESS || !data) return std::nullopt;
    return Bytes(static_cast<const uint8_t*>(data), size);
}

// The picture that stands in for one that cannot be had. Without it a missing picture shows nothing.
constexpr std::string_view kPlaceholderPath = "file://invalid.png";

Ref<gfx::Bitmap> LoadPlaceholder() {
    const auto file = LoadPortFile(kPlaceholderPath);
    return file ? DecodeImage(*file) : nullptr;
}

}  // namespace

Ref<gfx::Bitmap> CImageCache::GetPlaceholder() {
    static const auto* const placeholder = new Ref(LoadPlaceholder());
    return *placeholder;
}

Ref<gfx::Bitmap> CImageCache::GetByPath(std::string_view path) {
    return pathImageTable.Get(AsBytes(path), [path] { return LoadPortFile(path); });
}

Ref<gfx::Bitmap> CImageCache::GetById(const EFI_GUID& resource, uint16_t id) {
    if (id == 0) return guidImageTable.Get(AsBytes(resource), [&] { return ReadFvRawSection(resource); });
    return idImageTable.Get(AsBytes(id), [&] { return ReadProviderImage(resource, id); });
}

Ref<gfx::Bitmap> CImageCache::SetFromPixels(std::span<const uint8_t> pixels, int width, int height,
                                            const EFI_GUID& key) {
    const Ref<gfx::Bitmap> image = pixels.empty() ? nullptr : gfx::Bitmap::Create(width, height);
    if (!image) return GetPlaceholder();
    const std::span<uint32_t> target = image->Pixels();
    if (pixels.size() >= target.size_bytes()) CopyBytes(AsMutableBytes(target), pixels);
    guidImageTable.Store(AsBytes(key), image);
    return image;
}

}  // namespace foyer
