// A font of patterns that draws one row at a time, which is all that the driver asks of it.
#include <algorithm>
#include <bit>

#include "tests/firmware/hii.h"
#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

using Font = EFI_HII_FONT_PROTOCOL;
using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr EFI_FONT_DISPLAY_INFO kSystemFont{{0x98, 0x98, 0x98, 0}, {}, 0, {0, EFI_GLYPH_HEIGHT, {}}};
constexpr char16_t kFirstWideCharacter = 0x2E80;

[[clang::no_destroy]] std::vector<DrawnString> drawn;

size_t GlyphWidth(char16_t character) {
    if (character >= NARROW_CHAR || character < u' ') return 0;
    return character >= kFirstWideCharacter ? 2 * EFI_GLYPH_WIDTH : EFI_GLYPH_WIDTH;
}

// Bars that spell the character's low bits, inside a margin.
bool HasInk(char16_t character, size_t x, size_t y) {
    return character != u' ' && y > 0 && y + 1 < EFI_GLYPH_HEIGHT && (character >> x & 1) != 0;
}

EFI_FONT_DISPLAY_INFO Colours(const EFI_FONT_DISPLAY_INFO* asked) {
    EFI_FONT_DISPLAY_INFO info = kSystemFont;
    if (asked && !(asked->FontInfoMask & EFI_FONT_INFO_SYS_FORE_COLOR)) info.ForegroundColor = asked->ForegroundColor;
    if (asked && !(asked->FontInfoMask & EFI_FONT_INFO_SYS_BACK_COLOR)) info.BackgroundColor = asked->BackgroundColor;
    return info;
}

EFI_IMAGE_OUTPUT* NewImage(size_t width, size_t height, Pixel background) {
    auto* bitmap = static_cast<Pixel*>(NewPoolCopy(AsBytes(std::vector(width * height, background))));
    const EFI_IMAGE_OUTPUT image{static_cast<uint16_t>(width), static_cast<uint16_t>(height), {bitmap}};
    return static_cast<EFI_IMAGE_OUTPUT*>(NewPoolCopy(AsBytes(image)));
}

void DrawGlyph(EFI_IMAGE_OUTPUT& image, EFI_HII_OUT_FLAGS flags, char16_t character,
               const EFI_FONT_DISPLAY_INFO& colours, size_t left, size_t top) {
    for (size_t y = top; y < std::min<size_t>(top + EFI_GLYPH_HEIGHT, image.Height); ++y) {
        for (size_t x = left; x < std::min<size_t>(left + GlyphWidth(character), image.Width); ++x) {
            const bool ink = HasInk(character, x - left, y - top);
            if (!ink && (flags & EFI_HII_OUT_FLAG_TRANSPARENT)) continue;
            Pixel pixel = ink ? colours.ForegroundColor : colours.BackgroundColor;
            if (flags & EFI_HII_DIRECT_TO_SCREEN) {
                image.Image.Screen->Blt(image.Image.Screen, &pixel, EfiBltVideoFill, 0, 0, x, y, 1, 1, 0);
            } else {
                image.Image.Bitmap[y * image.Width + x] = pixel;
            }
        }
    }
}

EFI_STATUS EFIAPI StringToImage(Font*, EFI_HII_OUT_FLAGS flags, const char16_t* string,
                                const EFI_FONT_DISPLAY_INFO* info, EFI_IMAGE_OUTPUT** image, size_t x, size_t y,
                                EFI_HII_ROW_INFO** rows, size_t* rowCount, size_t* columns) {
    if (!string || !image || (!*image && (flags & EFI_HII_DIRECT_TO_SCREEN))) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::StringToImage));
    const std::u16string text = string;
    const EFI_FONT_DISPLAY_INFO colours = Colours(info);
    size_t width = 0;
    for (const char16_t character : text) width += GlyphWidth(character);
    if (!*image) *image = NewImage(x + width, y + EFI_GLYPH_HEIGHT, colours.BackgroundColor);

    size_t left = x;
    for (const char16_t character : text) {
        if (columns) *columns++ = left - x;
        DrawGlyph(**image, flags, character, colours, left, y);
        left += GlyphWidth(character);
    }
    const EFI_HII_ROW_INFO row{0, text.size() - 1, EFI_GLYPH_HEIGHT, width, 0};
    if (rows) *rows = text.empty() ? nullptr : static_cast<EFI_HII_ROW_INFO*>(NewPoolCopy(AsBytes(row)));
    if (rowCount) *rowCount = text.empty() ? 0 : 1;
    const Pixel ink = colours.ForegroundColor;
    drawn.push_back({text, x, y, std::bit_cast<uint32_t>(Pixel{ink.Blue, ink.Green, ink.Red, 0})});
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetGlyph(Font*, char16_t character, const EFI_FONT_DISPLAY_INFO* info, EFI_IMAGE_OUTPUT** image,
                           size_t* baseline) {
    if (!image || *image) return EFI_INVALID_PARAMETER;
    const EFI_FONT_DISPLAY_INFO colours = Colours(info);
    *image = NewImage(GlyphWidth(character), EFI_GLYPH_HEIGHT, colours.BackgroundColor);
    DrawGlyph(**image, 0, character, colours, 0, 0);
    if (baseline) *baseline = 0;
    return EFI_SUCCESS;
}

Font font{.StringToImage = StringToImage, .StringIdToImage = nullptr, .GetGlyph = GetGlyph, .GetFontInfo = nullptr};

}  // namespace

std::vector<DrawnString> TakeDrawnStrings() {
    return std::exchange(drawn, {});
}

void InstallHiiFont() {
    Publish(nullptr, font);
}

}  // namespace foyer::test
