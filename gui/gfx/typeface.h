// TrueType faces, their cached glyphs, and the measuring of UTF-16 text.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/buffer.h"
#include "base/ref.h"
#include "gui/gfx/geometry.h"

namespace foyer::gfx {

// Coverage from 0 to 255 for each pixel of `bounds`, which is relative to the pen on the baseline.
struct GlyphImage {
    Rect bounds;
    std::vector<uint8_t> coverage;
};

class Typeface final : public RefCounted {
public:
    // A glyph is rendered for this many pen positions between two pixels, which keeps small text evenly spaced.
    static constexpr int kPhases = 3;

    // Null when the bytes are no font.
    static Ref<Typeface> FromFile(Buffer file);

    struct Face;
    explicit Typeface(std::unique_ptr<Face> face);
    ~Typeface() override;

    bool HasGlyph(char32_t character) const;
    // Sizes are pixels to the em. Ascent and descent are both positive distances from the baseline.
    float Ascent(int size) const;
    float Descent(int size) const;
    float Advance(char32_t character, int size);
    const GlyphImage& Glyph(char32_t character, int size, int phase);

private:
    std::unique_ptr<Face> face_;
};

// A typeface at a size. Without a typeface, text has no width and draws nothing.
struct Font {
    Ref<Typeface> typeface;
    int size = 0;

    float Ascent() const { return typeface ? typeface->Ascent(size) : 0; }
    float Descent() const { return typeface ? typeface->Descent(size) : 0; }
    float Advance(char32_t character) const { return typeface ? typeface->Advance(character, size) : 0; }
    float Measure(std::u16string_view text) const;
};

// The character at `index`, which moves past it: a surrogate pair is one character.
char32_t NextCharacter(std::u16string_view text, size_t& index);

}  // namespace foyer::gfx
