#include "board/images/image_provider.h"

#include <map>

#include "base/byte_reader.h"
#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "foyer/image_provider.h"

namespace foyer::board {
namespace {

// A package begins with the number of these, as tools/builders/images.py writes it.
struct PackageEntry {
    uint32_t id;
    uint32_t offset;
    uint32_t size;
};
static_assert(sizeof(PackageEntry) == 12);

std::map<EFI_GUID, Buffer>& OpenPackages() {
    static auto* const packages = new std::map<EFI_GUID, Buffer>;
    return *packages;
}

std::optional<Bytes> FindImage(Bytes package, uint16_t id) {
    ByteReader in(package);
    for (uint32_t left = in.U32(); left > 0 && in.Ok(); --left) {
        const PackageEntry entry{in.U32(), in.U32(), in.U32()};
        if (in.Ok() && entry.id == id) return Slice(package, entry.offset, entry.size);
    }
    return std::nullopt;
}

EFI_STATUS EFIAPI OpenPackage(const EFI_GUID* resource) {
    Result<Buffer> package = ReadFvRawSection(*resource);
    if (package) OpenPackages().try_emplace(*resource, std::move(*package));
    return package.Status();
}

EFI_STATUS EFIAPI ClosePackage(const EFI_GUID* resource) {
    return OpenPackages().erase(*resource) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetImage(const EFI_GUID* resource, uint16_t id, const void** data, size_t* size) {
    const auto package = OpenPackages().find(*resource);
    if (package == OpenPackages().end()) return EFI_NOT_STARTED;
    const std::optional<Bytes> image = FindImage(package->second, id);
    if (!image) return EFI_NOT_FOUND;
    *data = image->data();
    *size = image->size();
    return EFI_SUCCESS;
}

// The package keeps the series under its first run of ids.
EFI_STATUS EFIAPI GetSeriesImage(const EFI_GUID* resource, uint16_t /*id*/, uint32_t series, ptrdiff_t index,
                                 const void** data, size_t* size) {
    if (series != kImageSeries || index < 0 || index >= kImageSeriesLength) return EFI_NOT_FOUND;
    return GetImage(resource, kImageSeriesFirstId + index, data, size);
}

constexpr ImageProviderProtocol kProtocol = {
    .OpenPackage = OpenPackage,
    .GetImage = GetImage,
    .ClosePackage = ClosePackage,
    .GetSeriesImage = GetSeriesImage,
};

}  // namespace

EFI_STATUS InstallImageProvider() {
    return InstallProtocol(kProtocol);
}

}  // namespace foyer::board
