// The graphics output behind the console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "uefi/types.h"

struct EFI_GRAPHICS_OUTPUT_PROTOCOL;

namespace foyer {

struct Resolution {
    size_t width, height;

    friend constexpr bool operator==(const Resolution&, const Resolution&) = default;
};

// The first handle with a graphics output that is a real device, or null.
EFI_HANDLE FindDisplayDevice();

// Looks for it anew. Null when there is none with a real device behind it.
EFI_GRAPHICS_OUTPUT_PROTOCOL* LocateConsoleGraphicsOutput();

// The one found last, or null.
EFI_GRAPHICS_OUTPUT_PROTOCOL*& ConsoleGraphicsOutput();

// Nothing without a graphics output.
std::optional<Resolution> GetGopResolution();

struct VideoMode {
    uint32_t number;
    Resolution resolution;
};

std::vector<VideoMode> ListVideoModes(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics);

// Of equally close modes, the later one wins.
void SetClosestVideoMode(Resolution wanted);

struct ScreenRect {
    size_t left, top, width, height;

    friend constexpr bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The colour is 0x00RRGGBB.
void FillGopRect(ScreenRect area, uint32_t colour);
void ClearGopScreen();

}  // namespace foyer
