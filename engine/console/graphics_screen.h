// The graphics output behind the console.
#pragma once

#include <cstddef>
#include <optional>

struct EFI_GRAPHICS_OUTPUT_PROTOCOL;

namespace foyer {

struct Resolution {
    size_t width, height;

    friend constexpr bool operator==(const Resolution&, const Resolution&) = default;
};

// Looks for it anew. Null when there is none with a real device behind it.
EFI_GRAPHICS_OUTPUT_PROTOCOL* LocateConsoleGraphicsOutput();

// The one found last, or null.
EFI_GRAPHICS_OUTPUT_PROTOCOL*& ConsoleGraphicsOutput();

// Nothing without a graphics output.
std::optional<Resolution> GetGopResolution();

// Of equally close modes, the later one wins.
void SetClosestVideoMode(Resolution wanted);

void ClearGopScreen();

}  // namespace foyer
