/*
 * Blurs and recolours bitmaps in place. BlurBehindPopup() runs BoxBlurLine() along the rows and
 * then the columns, a colour byte at a time; but for rounding, that gives the mean over a square,
 * at a cost per pixel that doesn't grow with the radius. ApplyColourMatrix() takes pixels one by
 * one through Transform().
 */
#include "gui/gfx/filters.h"

#include <algorithm>
#include <vector>

namespace foyer::gfx {
namespace {

constexpr int kPopupBlurRadius = 10;
constexpr size_t kColourChannels = 3;  // a pixel's first bytes; the fourth is its alpha

// The matrix works on plain colours, so the alpha is divided out first and multiplied in again at
// the end. Under the identity matrix, alpha 128 with red 64 gives red 127.5, rounded to 128, which
// premultiplies back to 64.
uint32_t Transform(uint32_t pixel, const ColourMatrix& matrix) {
    constexpr size_t kRowLength = 5;
    const float alpha = AlphaOf(pixel);
    const float unscale = alpha == 0 ? 0 : kOpaque / alpha;
    const auto channel = [&](size_t row) {
        const float* factors = &matrix[row * kRowLength];
        const float colour = factors[0] * RedOf(pixel) + factors[1] * GreenOf(pixel) + factors[2] * BlueOf(pixel);
        const float value = colour * unscale + factors[3] * alpha + factors[4];
        // Clamped before the cast, as a negative float has no defined unsigned value.
        return static_cast<uint32_t>(std::clamp<float>(value + 0.5f, 0, kOpaque));
    };
    return Premultiply(Argb(channel(3), channel(0), channel(1), channel(2)));
}

}  // namespace

void BoxBlurLine(uint8_t* first, int count, size_t step, int radius, std::span<uint8_t> scratch) {
    // Multiplying by the rounded-up reciprocal divides exactly, for every sum that a box can hold.
    constexpr int kFractionBits = 32;
    const uint64_t reciprocal = (uint64_t{1} << kFractionBits) / (2 * radius + 1) + 1;

    // The results overwrite the line while the sliding sum still needs the old bytes, hence the
    // copy. Radius 1 turns 0, 0, 255 into 0, 85, 170.
    for (int i = 0; i < count; ++i) scratch[i] = first[i * step];
    const auto at = [&](int i) { return scratch[std::clamp(i, 0, count - 1)]; };

    uint64_t sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < count; ++i) {
        first[i * step] = static_cast<uint8_t>(sum * reciprocal >> kFractionBits);
        sum = sum + at(i + radius + 1) - at(i - radius);
    }
}

void BlurBehindPopup(Bitmap& bitmap) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const size_t rowBytes = bitmap.Row(0).size_bytes();
    std::vector<uint8_t> scratch(std::max(width, height));

    for (size_t channel = 0; channel < kColourChannels; ++channel) {
        uint8_t* plane = reinterpret_cast<uint8_t*>(bitmap.Pixels().data()) + channel;
        for (int y = 0; y < height; ++y) {
            BoxBlurLine(plane + y * rowBytes, width, sizeof(uint32_t), kPopupBlurRadius, scratch);
        }
        for (int x = 0; x < width; ++x) {
            BoxBlurLine(plane + x * sizeof(uint32_t), height, rowBytes, kPopupBlurRadius, scratch);
        }
    }
    // The premultiplied colours stay as they are, so see-through pixels come out as if laid over
    // black.
    for (uint32_t& pixel : bitmap.Pixels()) pixel = WithAlpha(pixel, kOpaque);
}

void ApplyColourMatrix(Bitmap& bitmap, const ColourMatrix& matrix) {
    for (uint32_t& pixel : bitmap.Pixels()) pixel = Transform(pixel, matrix);
    bitmap.DetectOpacity();
}

}  // namespace foyer::gfx
