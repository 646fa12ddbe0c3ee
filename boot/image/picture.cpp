#include "boot/image/picture.h"

#include <algorithm>

namespace foyer {
namespace {

constexpr size_t kPixelLimit = 0x40000000;

// Positions between source pixels are fixed point.
constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;

// The two source pixels around a position along one axis, and the weight of the second.
struct Neighbours {
    size_t first, second;
    int weight;
};

Neighbours NeighboursOf(size_t position, size_t length) {
    const size_t first = position >> kFractionBits;
    return {first, std::min(first + 1, length - 1), static_cast<int>(position % kOne)};
}

Pixel Interpolate(std::span<const Pixel> upper, std::span<const Pixel> lower, Neighbours x, int lowerWeight) {
    const auto mix = [](int first, int second, int weight) { return first * kOne + (second - first) * weight; };
    Pixel result = 0;
    for (const int shift : {0, 8, 16}) {
        const auto channel = [shift](Pixel pixel) { return static_cast<uint8_t>(pixel >> shift); };
        const int top = mix(channel(upper[x.first]), channel(upper[x.second]), x.weight);
        const int bottom = mix(channel(lower[x.first]), channel(lower[x.second]), x.weight);
        result |= static_cast<Pixel>(mix(top, bottom, lowerWeight) >> 2 * kFractionBits) << shift;
    }
    return result;
}

}  // namespace

Result<Picture> Picture::Allocate(size_t width, size_t height) {
    if (width == 0 || height == 0 || width > (kPixelLimit - 1) / height) return Error(EFI_UNSUPPORTED);
    auto pixels = Buffer::Allocate(width * height * sizeof(Pixel));
    if (!pixels) return Error(EFI_OUT_OF_RESOURCES);
    return Picture(width, height, std::move(*pixels));
}

Result<Picture> BilinearScale(const Picture& source, size_t width, size_t height) {
    auto scaled = Picture::Allocate(width, height);
    if (!scaled) return scaled;
    const size_t stepX = source.Width() * kOne / width;
    const size_t stepY = source.Height() * kOne / height;
    for (size_t row = 0; row < height; ++row) {
        const Neighbours y = NeighboursOf(row * stepY, source.Height());
        const std::span<Pixel> out = scaled->Row(row);
        for (size_t column = 0; column < width; ++column) {
            const Neighbours x = NeighboursOf(column * stepX, source.Width());
            out[column] = Interpolate(source.Row(y.first), source.Row(y.second), x, y.weight);
        }
    }
    return scaled;
}

}  // namespace foyer
