// The graphics screen, on the console-out handle. The text console does not draw on it.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace foyer::test {

struct Resolution {
    uint32_t width, height;
    bool operator==(const Resolution&) const = default;
};

// It starts with 640x480, 800x600, 1024x600, 1024x768 (the current one), 1280x1024 and 1920x1080.
void SetVideoModes(std::vector<Resolution> modes, uint32_t current = 0);
Resolution ScreenResolution();

uint32_t ScreenPixel(size_t x, size_t y);  // 0xRRGGBB

// The areas that Blts have written to the screen since the last call, in the order they came. The first call of a
// machine starts the record.
struct ScreenArea {
    size_t left, top, width, height;
};
std::vector<ScreenArea> TakeDrawnAreas();
std::span<const uint32_t> FrameBuffer();  // row after row; the top byte means nothing

void SaveScreenAsPng(const std::string& path);

}  // namespace foyer::test
