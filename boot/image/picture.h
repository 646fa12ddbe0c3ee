// A decoded picture.
#pragma once

#include <span>

#include "base/buffer.h"
#include "base/result.h"

namespace foyer {

// 0x00RRGGBB, which in memory is a graphics-output pixel.
using Pixel = uint32_t;

constexpr Pixel MakePixel(uint8_t red, uint8_t green, uint8_t blue) {
    return Pixel{red} << 16 | Pixel{green} << 8 | blue;
}

class Picture {
public:
    // Black. EFI_UNSUPPORTED for an empty or absurdly large size.
    static Result<Picture> Allocate(size_t width, size_t height);

    Picture(size_t width, size_t height, Buffer pixels) : width_(width), height_(height), pixels_(std::move(pixels)) {}

    size_t Width() const { return width_; }
    size_t Height() const { return height_; }

    // Row 0 is the top one. The rows follow each other without padding.
    std::span<Pixel> Row(size_t y) { return {reinterpret_cast<Pixel*>(pixels_.data()) + y * width_, width_}; }
    std::span<const Pixel> Row(size_t y) const { return const_cast<Picture*>(this)->Row(y); }

private:
    size_t width_, height_;
    Buffer pixels_;
};

Result<Picture> BilinearScale(const Picture& source, size_t width, size_t height);

}  // namespace foyer
