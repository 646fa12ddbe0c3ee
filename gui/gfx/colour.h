// Colours: 32-bit ARGB, alpha in the top byte, not premultiplied.
#pragma once

#include <array>
#include <cstdint>

namespace foyer {

using Colour = uint32_t;

namespace gfx {

inline constexpr uint8_t kOpaque = 0xFF;
inline constexpr Colour kTransparent = 0x00000000;
inline constexpr Colour kBlack = 0xFF000000;
inline constexpr Colour kWhite = 0xFFFFFFFF;

constexpr uint8_t AlphaOf(Colour colour) {
    return static_cast<uint8_t>(colour >> 24);
}
constexpr uint8_t RedOf(Colour colour) {
    return static_cast<uint8_t>(colour >> 16);
}
constexpr uint8_t GreenOf(Colour colour) {
    return static_cast<uint8_t>(colour >> 8);
}
constexpr uint8_t BlueOf(Colour colour) {
    return static_cast<uint8_t>(colour);
}

constexpr Colour Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

constexpr Colour WithAlpha(Colour colour, uint8_t alpha) {
    return Argb(alpha, RedOf(colour), GreenOf(colour), BlueOf(colour));
}

constexpr uint8_t MultiplyAlpha(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a * b / kOpaque);
}

// The form in which a bitmap stores a colour.
constexpr uint32_t Premultiply(Colour colour) {
    const uint8_t alpha = AlphaOf(colour);
    const auto scale = [alpha](uint32_t channel) { return (channel * alpha + kOpaque / 2) / kOpaque; };
    return Argb(alpha, scale(RedOf(colour)), scale(GreenOf(colour)), scale(BlueOf(colour)));
}

// Four rows (red, green, blue, alpha), each of four factors and an offset in the range 0 to 255.
using ColourMatrix = std::array<float, 20>;

}  // namespace gfx
}  // namespace foyer
