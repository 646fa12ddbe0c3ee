/*
 * Gathers glyphs as bytes of coverage and blurs them. Create() fixes the rectangle, AddGlyph()
 * adds to what is there, and Apply() softens the whole, so a glyph added after it stays sharp.
 * Rows lie `stride_` bytes apart, which can be more than the width.
 */
#include "gui/gfx/mask.h"

#include <algorithm>
#include <vector>

#include "gui/gfx/filters.h"

namespace foyer::gfx {
namespace {

// Sharp 200 and blurred 102 give a halo of 102 * 55 / 255 = 22, so Solid is 222, Outer 22 and
// Inner 80. The halo is at most 255 - sharp, so Solid can't overflow.
uint8_t Combine(BlurStyle style, uint8_t sharp, uint8_t blurred) {
    const uint8_t halo = MultiplyAlpha(blurred, kOpaque - sharp);
    switch (style) {
    case BlurStyle::Solid: return sharp + halo;
    case BlurStyle::Outer: return halo;
    case BlurStyle::Inner: return MultiplyAlpha(blurred, sharp);
    case BlurStyle::Normal: break;
    }
    return blurred;
}

}  // namespace

std::optional<Mask> Mask::Create(const Rect& bounds) {
    if (bounds.IsEmpty()) return std::nullopt;
    const size_t stride = AlignUp(bounds.Width(), sizeof(uint32_t));  // as the raster library wants its rows
    Result<Buffer> coverage = Buffer::Allocate(stride * bounds.Height());
    if (!coverage) return std::nullopt;
    return Mask(bounds, static_cast<int>(stride), std::move(*coverage));
}

void Mask::AddGlyph(const GlyphImage& glyph, Point pen) {
    const Rect placed = glyph.bounds.Offset(pen);
    const Rect area = placed.Intersection(bounds_);
    if (area.IsEmpty()) return;
    const int width = area.Width();
    for (int y = area.top; y < area.bottom; ++y) {
        // Glyph rows are packed at the glyph's own width; the offset skips what the bounds cut off
        // above and to the left.
        const uint8_t* from = &glyph.coverage[(y - placed.top) * placed.Width() + area.left - placed.left];
        uint8_t* to = &coverage_[(y - bounds_.top) * stride_ + area.left - bounds_.left];
        // Overlapping glyphs add up to full at most: 200 + 100 gives 255, where a byte would wrap
        // to 44.
        for (int x = 0; x < width; ++x) to[x] = static_cast<uint8_t>(std::min<int>(to[x] + from[x], kOpaque));
    }
}

void Mask::Apply(const Blur& blur) {
    if (blur.radius <= 0) return;
    // Combine() needs the shape from before the blur. When memory runs out, the mask stays sharp.
    const Result<Buffer> sharp = Buffer::CopyOf(coverage_);
    if (!sharp) return;

    // Two boxes in a row fade out smoothly, where one would leave a visible edge.
    BoxBlur((blur.radius + 1) / 2);
    // Radius 5 splits into 3 and 2, which reach 5 pixels together; radius 1 into 1 and 0.
    BoxBlur(blur.radius / 2);
    if (blur.style == BlurStyle::Normal) return;
    for (size_t i = 0; i < coverage_.size(); ++i) coverage_[i] = Combine(blur.style, (*sharp)[i], coverage_[i]);
}

void Mask::BoxBlur(int radius) {
    if (radius == 0) return;
    const int width = bounds_.Width();
    const int height = bounds_.Height();
    std::vector<uint8_t> scratch(std::max(width, height));
    for (int y = 0; y < height; ++y) BoxBlurLine(&coverage_[y * stride_], width, 1, radius, scratch);
    for (int x = 0; x < width; ++x) BoxBlurLine(&coverage_[x], height, stride_, radius, scratch);
}

}  // namespace foyer::gfx
