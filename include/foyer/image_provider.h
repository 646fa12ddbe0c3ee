// The platform's store of encoded pictures. Its services take no interface pointer, and the data stay its own.
#pragma once

#include <cstddef>

#include "uefi/types.h"

namespace foyer {

// The package of setup's own pictures.
inline constexpr EFI_GUID kImagePackageGuid = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

// A picture of a provider's package, or with id 0 the firmware file with that GUID.
// "generated/images.h" names the built-in ones.
struct ImageRef {
    uint16_t id = 0;
    EFI_GUID resource = kImagePackageGuid;

    friend constexpr bool operator==(const ImageRef&, const ImageRef&) = default;
};

// Two runs of ids, one after the other, both stand for the pictures of this series.
inline constexpr uint32_t kImageSeries = 28;
inline constexpr uint16_t kImageSeriesFirstId = 0x951;
inline constexpr uint16_t kImageSeriesLength = 30;

struct ImageProviderProtocol {
    static constexpr EFI_GUID kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

    void* reserved0[16];
    EFI_STATUS(EFIAPI* OpenPackage)(const EFI_GUID* resource);
    EFI_STATUS(EFIAPI* GetImage)(const EFI_GUID* resource, uint16_t id, const void** data, size_t* size);
    EFI_STATUS(EFIAPI* ClosePackage)(const EFI_GUID* resource);
    // One picture of a numbered series.
    EFI_STATUS(EFIAPI* GetSeriesImage)
    (const EFI_GUID* resource, uint16_t id, uint32_t series, ptrdiff_t index, const void** data, size_t* size);
};
static_assert(offsetof(ImageProviderProtocol, OpenPackage) == 128);
static_assert(offsetof(ImageProviderProtocol, GetSeriesImage) == 152);

}  // namespace foyer
