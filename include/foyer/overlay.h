// An on-screen keyboard that another driver provides, and that graphical setup shows above its pages.
#pragma once

#include "uefi/graphics_output.h"

namespace foyer {

struct PointerDriverProtocol;

enum class OverlayInputMode : uint32_t { Off = 0, Decimal = 1, Text = 3 };

struct OverlayProtocol {
    static constexpr EFI_GUID kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;

    EFI_STATUS(EFIAPI* Start)(OverlayProtocol* self);
    void* reserved1[2];
    EFI_STATUS(EFIAPI* Show)(OverlayProtocol* self);
    EFI_STATUS(EFIAPI* Hide)(OverlayProtocol* self);
    void* reserved2[2];
    EFI_STATUS(EFIAPI* SetInputMode)(OverlayProtocol* self, OverlayInputMode mode);
    EFI_STATUS(EFIAPI* GetSize)(OverlayProtocol* self, size_t* width, size_t* height);
    EFI_STATUS(EFIAPI* MoveTo)(OverlayProtocol* self, size_t reserved, size_t top, size_t left);
    EFI_STATUS(EFIAPI* GetOrigin)(OverlayProtocol* self, size_t reserved, size_t* top, size_t* left);
    EFI_STATUS(EFIAPI* SetPointer)(OverlayProtocol* self, PointerDriverProtocol* pointer);
    bool visible;
    EFI_STATUS(EFIAPI* Stop)(OverlayProtocol* self);
    EFI_STATUS(EFIAPI* SetGraphicsOutput)(OverlayProtocol* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* output, size_t count);
    void* reserved3;
    // Fills a buffer of width x height pixels.
    EFI_STATUS(EFIAPI* CopyPixels)(OverlayProtocol* self, void* pixels);
};
static_assert(offsetof(OverlayProtocol, SetInputMode) == 0x38 && offsetof(OverlayProtocol, visible) == 0x60 &&
              offsetof(OverlayProtocol, CopyPixels) == 0x80);

}  // namespace foyer
