// What an update image carries: its header, the update driver in its volumes, and the protocol that this driver
// installs to check and write the image.
#pragma once

#include <cstddef>

#include "uefi/types.h"

namespace foyer {

// The first bytes of an update image file.
struct [[gnu::packed]] UpdateImageHeader {
    static constexpr EFI_GUID kGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

    EFI_GUID guid;
    uint32_t headerSize;
    uint32_t flags;
    uint32_t imageSize;    // the whole file
    uint16_t flashOffset;  // where the flash contents begin
};
static_assert(sizeof(UpdateImageHeader) == 30);

// The FFS file of the update driver, somewhere in the image's volumes.
inline constexpr EFI_GUID kUpdateDriverFileGuid = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

// The capsule that the platform may wrap around an image that it hands over in memory.
inline constexpr char16_t kUpdateCapsuleGuidName[] = u"FwUpdCapGuid";
inline constexpr EFI_GUID kUpdateCapsuleGuidVendor = "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid;
inline constexpr EFI_GUID kDefaultUpdateCapsuleGuid = "B1866ACE-5E49-5B3A-8365-207BEC9072BE"_guid;

// The driver's own record. The texts are ASCII.
struct [[gnu::packed]] UpdateInfoBlock {
    uint8_t reserved0[25];
    const char* versionMajor;
    const char* versionMinor;
    uint8_t reserved1[8];
    const char* date;
    uint8_t reserved2[4];
    uint32_t* mode;             // set to kUpdateMode before each check and each write
    uint32_t* progressCounter;  // counts down while the flash is written
    const char* model;
    const char* error;  // why the last write failed
};
static_assert(offsetof(UpdateInfoBlock, versionMajor) == 25);
static_assert(offsetof(UpdateInfoBlock, versionMinor) == 33);
static_assert(offsetof(UpdateInfoBlock, date) == 49);
static_assert(offsetof(UpdateInfoBlock, mode) == 61);
static_assert(offsetof(UpdateInfoBlock, progressCounter) == 69);
static_assert(offsetof(UpdateInfoBlock, model) == 77);
static_assert(offsetof(UpdateInfoBlock, error) == 85);
static_assert(sizeof(UpdateInfoBlock) == 93);

inline constexpr uint32_t kUpdateMode = 0x00040101;
inline constexpr uint64_t kUpdateCallArgument = 16;

using UpdateCallback = void(EFIAPI*)();

struct FirmwareUpdateProtocol {
    static constexpr EFI_GUID kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;

    uint64_t reserved;
    UpdateInfoBlock* info;
    // Both succeed when the low 32 bits of the result are zero. `image` is the image file, at its header.
    EFI_STATUS(EFIAPI* Flash)(const void* image, UpdateCallback progress, uint64_t argument);
    EFI_STATUS(EFIAPI* Validate)(const void* image, UpdateCallback callback, uint64_t argument);
};
static_assert(offsetof(FirmwareUpdateProtocol, info) == 8);
static_assert(offsetof(FirmwareUpdateProtocol, Flash) == 16);
static_assert(offsetof(FirmwareUpdateProtocol, Validate) == 24);

inline bool UpdateCallSucceeded(EFI_STATUS status) {
    return static_cast<uint32_t>(status) == 0;
}

}  // namespace foyer
