/*
 * Opens fonts with FreeType, measures characters and renders glyphs, keeping both results for as
 * long as the typeface lives. MetricsOf() finds a character's glyph index and advance once;
 * Glyph() then looks for an image by index, size and phase, and calls Render() for a new key. All
 * sizes share one FT_Face, whose current size and glyph slot change as glyphs are rendered.
 */
#include "gui/gfx/typeface.h"

#include <algorithm>
#include <ft2build.h>
#include <map>
#include <tuple>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace foyer::gfx {
namespace {

constexpr int kOutlineUnitsPerPixel = 64;

FT_Library Library() {
    static FT_Library library = nullptr;
    if (!library) FT_Init_FreeType(&library);
    return library;
}

GlyphImage CopyRendered(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& bitmap = slot.bitmap;
    GlyphImage image;
    // FreeType counts bitmap_top upwards from the baseline, but y grows downwards here: a top of
    // 12 with 15 rows spans -12 to 3.
    image.bounds = Rect::FromSize(slot.bitmap_left, -slot.bitmap_top, bitmap.width, bitmap.rows);
    image.coverage.resize(size_t{bitmap.width} * bitmap.rows);
    for (size_t y = 0; y < bitmap.rows; ++y) {
        // The slot is reused by the next glyph, hence the copy. Rows are packed without FreeType's
        // pitch, as Mask::AddGlyph() expects.
        std::copy_n(bitmap.buffer + y * bitmap.pitch, bitmap.width, image.coverage.data() + y * bitmap.width);
    }
    return image;
}

}  // namespace

struct Typeface::Face {
    struct Metrics {
        FT_UInt index;
        float advance;  // in ems
    };
    struct GlyphKey {
        FT_UInt index;
        int size;
        int phase;

        bool operator<(const GlyphKey& other) const {
            return std::tie(index, size, phase) < std::tie(other.index, other.size, other.phase);
        }
    };

    // Runs before the members are destroyed, so `file`, which FreeType reads from, outlives the
    // face.
    ~Face() { FT_Done_Face(face); }

    float Ems(FT_Long fontUnits) const { return static_cast<float>(fontUnits) / face->units_per_EM; }

    const Metrics& MetricsOf(char32_t character) {
        character = std::max(character, U' ');  // control characters are blanks
        const auto [entry, isNew] = metrics.try_emplace(character);
        if (isNew) {
            const FT_UInt index = FT_Get_Char_Index(face, character);
            FT_Fixed advance = 0;
            // Unscaled, so one entry serves every size: 1024 units of 2048 to the em are 0.5, or 8
            // pixels at size 16. On failure the advance stays 0.
            FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
            entry->second = {index, Ems(advance)};
        }
        return entry->second;
    }

    GlyphImage Render(const GlyphKey& key) {
        if (key.size <= 0) return {};
        if (face->size->metrics.y_ppem != key.size && FT_Set_Pixel_Sizes(face, 0, key.size) != 0) return {};
        // An embedded bitmap would have no outline to shift by the phase, so bitmaps are ruled
        // out.
        if (FT_Load_Glyph(face, key.index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return {};
        FT_Outline_Translate(&face->glyph->outline, key.phase * kOutlineUnitsPerPixel / kPhases, 0);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
        return CopyRendered(*face->glyph);
    }

    Buffer file;
    FT_Face face = nullptr;
    std::map<char32_t, Metrics> metrics;
    std::map<GlyphKey, GlyphImage> glyphs;
};

Ref<Typeface> Typeface::FromFile(Buffer file) {
    auto face = std::make_unique<Face>();
    // Moved to its final place first, since FreeType keeps the pointer and doesn't copy the bytes.
    face->file = std::move(file);
    const auto size = static_cast<FT_Long>(face->file.size());
    if (FT_New_Memory_Face(Library(), face->file.data(), size, 0, &face->face) != 0) return nullptr;
    return FT_IS_SCALABLE(face->face) ? MakeRef<Typeface>(std::move(face)) : nullptr;
}

Typeface::Typeface(std::unique_ptr<Face> face) : face_(std::move(face)) {}

// Defined here because unique_ptr needs the complete Face to delete it.
Typeface::~Typeface() = default;

bool Typeface::HasGlyph(char32_t character) const {
    // Index 0 is the font's missing glyph.
    return face_->MetricsOf(character).index != 0;
}

float Typeface::Ascent(int size) const {
    return face_->Ems(face_->face->ascender) * size;
}

float Typeface::Descent(int size) const {
    // FreeType's descender is negative below the baseline; this returns a distance.
    return -face_->Ems(face_->face->descender) * size;
}

float Typeface::Advance(char32_t character, int size) {
    return face_->MetricsOf(character).advance * size;
}

const GlyphImage& Typeface::Glyph(char32_t character, int size, int phase) {
    const auto [entry, isNew] = face_->glyphs.try_emplace({face_->MetricsOf(character).index, size, phase});
    // A failed rendering is kept as an empty image and not tried again. Map entries don't move, so
    // references handed out earlier stay valid.
    if (isNew) entry->second = face_->Render(entry->first);
    return entry->second;
}

float Font::Measure(std::u16string_view text) const {
    float width = 0;
    for (size_t index = 0; index < text.size();) width += Advance(NextCharacter(text, index));
    return width;
}

// `index` must lie inside the text, and moves on by one unit or by a pair. 0xD83D 0xDE00 gives
// high 0x3D and low 0x200, hence 0x1F600. A surrogate without its partner is returned as it is.
char32_t NextCharacter(std::u16string_view text, size_t& index) {
    constexpr char32_t kHighSurrogates = 0xD800;
    constexpr char32_t kLowSurrogates = 0xDC00;
    constexpr char32_t kSurrogatesOfEachKind = 0x400;
    constexpr char32_t kFirstPairedCharacter = 0x10000;

    const char32_t unit = text[index++];
    // A unit below the range wraps to a huge unsigned value, so one comparison checks both ends.
    const char32_t high = unit - kHighSurrogates;
    if (high >= kSurrogatesOfEachKind || index == text.size()) return unit;
    const char32_t low = text[index] - kLowSurrogates;
    if (low >= kSurrogatesOfEachKind) return unit;
    ++index;
    return kFirstPairedCharacter + high * kSurrogatesOfEachKind + low;
}

}  // namespace foyer::gfx
