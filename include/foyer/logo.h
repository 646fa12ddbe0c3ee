// The pictures of the power-on screen: where they come from, and how a driver says that it drew over them.
#pragma once

#include "foyer/post_manager.h"

namespace foyer {

// Firmware files whose raw section is a BMP or JPEG picture.
inline constexpr EFI_GUID kLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
inline constexpr EFI_GUID kTextScreenPictureFile = "9DC121F3-3AB7-4892-99DA-49D6905B282A"_guid;
inline constexpr EFI_GUID kLargeScreenHintFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;

struct LogoInvalidateProtocol {
    static constexpr EFI_GUID kGuid = "A2100371-5C12-46B2-A83F-EE1792E9B965"_guid;

    EFI_STATUS(EFIAPI* InvalidateLogo)();
};

// Further logos, from any number of other drivers.
struct LogoSupplierProtocol {
    static constexpr EFI_GUID kGuid = "45BB35ED-AD26-466A-B5B0-D5D4DEDBEE44"_guid;

    // Gives the picture at `*instance` (0 at first) in pool memory that the caller frees, and advances `*instance`.
    // Fails after the last one.
    EFI_STATUS(EFIAPI* GetImage)
    (LogoSupplierProtocol* self, uint32_t* instance, uint32_t* format, uint8_t** image, size_t* size,
     Placement* placement, size_t* x, size_t* y);
};

}  // namespace foyer
