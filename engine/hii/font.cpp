#include "engine/hii/font.h"

#include <bit>

#include "base/pool.h"
#include "engine/hii/protocols.h"

namespace foyer {
namespace {

constexpr size_t kColumnPixels = 8;
constexpr size_t kCharacterCount = 0x10000;
// The trial drawing that measures a line is this many lines of the platform's font high.
constexpr size_t kTrialLines = 2;

// In pixels, by character; zero until the font has been asked.
Buffer glyphWidths;

// An image that the font protocol has allocated.
struct PoolImage {
    EFI_IMAGE_OUTPUT* image = nullptr;

    PoolImage() = default;
    PoolImage(const PoolImage&) = delete;
    PoolImage& operator=(const PoolImage&) = delete;
    ~PoolImage() {
        const PoolPtr<EFI_IMAGE_OUTPUT> record(image);
        const PoolPtr<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> bitmap(image ? image->Image.Bitmap : nullptr);
    }
};

std::optional<uint8_t> GlyphWidth(char16_t character) {
    uint8_t& width = glyphWidths[character];
    if (width != 0) return width;
    PoolImage glyph;
    EFI_HII_FONT_PROTOCOL* font = HiiFont();
    if (!font) return std::nullopt;
    const EFI_STATUS status = font->GetGlyph(font, character, nullptr, &glyph.image, nullptr);
    if (EFI_ERROR(status) && status != EFI_NOT_FOUND) return std::nullopt;
    if (!glyph.image) return character != u' ' ? GlyphWidth(u' ') : std::nullopt;
    width = static_cast<uint8_t>(glyph.image->Width);
    return width;
}

// Draws into the image, or into a new one when that is null, and tells the size of the first line.
Result<EFI_HII_ROW_INFO> DrawText(const std::u16string& text, const EFI_FONT_DISPLAY_INFO& style,
                                  EFI_IMAGE_OUTPUT*& image) {
    EFI_HII_ROW_INFO* rows = nullptr;
    size_t rowCount = 0;
    EFI_HII_FONT_PROTOCOL* font = HiiFont();
    if (!font) return Error(EFI_NOT_FOUND);
    RETURN_IF_ERROR(font->StringToImage(font, EFI_HII_OUT_FLAG_WRAP, text.c_str(), &style, &image, 0, 0, &rows,
                                        &rowCount, nullptr));
    const PoolPtr<EFI_HII_ROW_INFO> owner(rows);
    if (!rows || rowCount == 0) return Error(EFI_NOT_FOUND);
    return rows[0];
}

// The protocol has no way to measure but to draw. Given no image it draws into one the size of a screen, which costs
// the boot more than the text itself; a trial image of a line or two wraps the first line at the same width.
Result<EFI_HII_ROW_INFO> MeasureFirstLine(const std::u16string& text, const EFI_FONT_DISPLAY_INFO& style,
                                          size_t lineWidth) {
    if (lineWidth > 0) {
        EFI_IMAGE_OUTPUT trial{
            static_cast<uint16_t>(lineWidth), static_cast<uint16_t>(EFI_GLYPH_HEIGHT * kTrialLines), {}};
        auto pixels = Buffer::Allocate(sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL) * trial.Width * trial.Height);
        RETURN_IF_ERROR(pixels.Status());
        trial.Image.Bitmap = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(pixels->data());
        EFI_IMAGE_OUTPUT* image = &trial;
        if (auto line = DrawText(text, style, image)) return line;
    }
    PoolImage screenSized;
    return DrawText(text, style, screenSized.image);
}

}  // namespace

size_t GetStringDisplayWidth(std::u16string_view text) {
    if (glyphWidths.empty() && EFI_ERROR(glyphWidths.Resize(kCharacterCount))) return 0;
    size_t pixels = 0;
    for (const char16_t character : text) {
        const auto width = GlyphWidth(character);
        if (!width) break;
        pixels += *width;
    }
    return pixels / kColumnPixels * kWidthUnitsPerColumn;
}

void ReleaseGlyphWidths() {
    glyphWidths = {};
}

Result<TextImage> RenderStringImage(const std::u16string& text, uint32_t foreground, uint32_t background,
                                    size_t lineWidth) {
    const EFI_FONT_DISPLAY_INFO style{
        .ForegroundColor = std::bit_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(foreground),
        .BackgroundColor = std::bit_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(background),
        .FontInfoMask = EFI_FONT_INFO_SYS_FONT | EFI_FONT_INFO_SYS_SIZE | EFI_FONT_INFO_SYS_STYLE,
        .FontInfo = {},
    };
    const auto line = MeasureFirstLine(text, style, lineWidth);
    RETURN_IF_ERROR(line.Status());

    EFI_IMAGE_OUTPUT image{static_cast<uint16_t>(line->LineWidth), static_cast<uint16_t>(line->LineHeight), {}};
    auto pixels = Buffer::Allocate(sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL) * image.Width * image.Height);
    RETURN_IF_ERROR(pixels.Status());
    image.Image.Bitmap = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(pixels->data());
    EFI_IMAGE_OUTPUT* target = &image;
    RETURN_IF_ERROR(DrawText(text, style, target).Status());
    return TextImage{image.Width, image.Height, *std::move(pixels)};
}

}  // namespace foyer
