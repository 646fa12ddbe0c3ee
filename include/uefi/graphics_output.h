// Graphics screens, and what their displays say about themselves.
#pragma once

#include "uefi/types.h"

enum EFI_GRAPHICS_PIXEL_FORMAT : uint32_t {
    PixelRedGreenBlueReserved8BitPerColor,
    PixelBlueGreenRedReserved8BitPerColor,
    PixelBitMask,
    PixelBltOnly,
};

struct EFI_PIXEL_BITMASK {
    uint32_t RedMask;
    uint32_t GreenMask;
    uint32_t BlueMask;
    uint32_t ReservedMask;
};
static_assert(sizeof(EFI_PIXEL_BITMASK) == 16);

struct EFI_GRAPHICS_OUTPUT_MODE_INFORMATION {
    uint32_t Version;
    uint32_t HorizontalResolution;
    uint32_t VerticalResolution;
    EFI_GRAPHICS_PIXEL_FORMAT PixelFormat;
    EFI_PIXEL_BITMASK PixelInformation;
    uint32_t PixelsPerScanLine;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_MODE_INFORMATION) == 36);

struct EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE {
    uint32_t MaxMode;
    uint32_t Mode;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* Info;
    size_t SizeOfInfo;
    EFI_PHYSICAL_ADDRESS FrameBufferBase;
    size_t FrameBufferSize;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE) == 40);

struct EFI_GRAPHICS_OUTPUT_BLT_PIXEL {
    uint8_t Blue;
    uint8_t Green;
    uint8_t Red;
    uint8_t Reserved;

    friend constexpr bool operator==(const EFI_GRAPHICS_OUTPUT_BLT_PIXEL&,
                                     const EFI_GRAPHICS_OUTPUT_BLT_PIXEL&) = default;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL) == 4);

enum EFI_GRAPHICS_OUTPUT_BLT_OPERATION : uint32_t {
    EfiBltVideoFill,
    EfiBltVideoToBltBuffer,
    EfiBltBufferToVideo,
    EfiBltVideoToVideo,
};

struct EFI_GRAPHICS_OUTPUT_PROTOCOL {
    static constexpr EFI_GUID kGuid = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;

    // *Info is pool memory.
    EFI_STATUS(EFIAPI* QueryMode)
    (EFI_GRAPHICS_OUTPUT_PROTOCOL* This, uint32_t ModeNumber, size_t* SizeOfInfo,
     EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** Info);
    EFI_STATUS(EFIAPI* SetMode)(EFI_GRAPHICS_OUTPUT_PROTOCOL* This, uint32_t ModeNumber);
    // Delta is the buffer's bytes per row; 0 means Width pixels.
    EFI_STATUS(EFIAPI* Blt)
    (EFI_GRAPHICS_OUTPUT_PROTOCOL* This, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* BltBuffer,
     EFI_GRAPHICS_OUTPUT_BLT_OPERATION BltOperation, size_t SourceX, size_t SourceY, size_t DestinationX,
     size_t DestinationY, size_t Width, size_t Height, size_t Delta);
    EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE* Mode;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_PROTOCOL) == 32);

struct EFI_EDID_DISCOVERED_PROTOCOL {
    static constexpr EFI_GUID kGuid = "1C0C34F6-D380-41FA-A049-8AD06C1A66AA"_guid;

    uint32_t SizeOfEdid;
    const uint8_t* Edid;
};
static_assert(sizeof(EFI_EDID_DISCOVERED_PROTOCOL) == 16);

struct EFI_EDID_ACTIVE_PROTOCOL {
    static constexpr EFI_GUID kGuid = "BD8C1056-9F36-44EC-92A8-A6337F817986"_guid;

    uint32_t SizeOfEdid;
    const uint8_t* Edid;
};
static_assert(sizeof(EFI_EDID_ACTIVE_PROTOCOL) == 16);
