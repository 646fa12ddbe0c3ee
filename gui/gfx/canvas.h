// Draws shapes, bitmaps and text into a bitmap, through a transform and a clip.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "gui/gfx/bitmap.h"
#include "gui/gfx/paint.h"
#include "gui/gfx/path.h"
#include "gui/gfx/typeface.h"

struct _cairo;

namespace foyer::gfx {

class Mask;

class Canvas {
public:
    explicit Canvas(Bitmap& target);
    // Asks for its target when it is first used, so that drawing nothing costs no pixels. A null target draws nothing.
    explicit Canvas(std::function<Bitmap*()> makeTarget);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Save();
    void Restore();
    void Translate(float dx, float dy);
    void Scale(float sx, float sy);
    void Rotate(float degrees, PointF centre);
    void ClipPath(const Path& path);

    void Fill(Colour colour);
    void DrawRect(const RectF& rect, const Paint& paint);
    // A radius of 0 gives square corners.
    void DrawRoundRect(const RectF& rect, float radius, const Paint& paint);
    void DrawPath(const Path& path, const Paint& paint);
    // Lines are stroked whatever the paint's style.
    void DrawLine(PointF from, PointF to, const Paint& paint);
    void DrawPolyline(std::span<const PointF> points, const Paint& paint);

    void DrawBitmap(const Bitmap& bitmap, PointF topLeft, uint8_t alpha = kOpaque);
    // Stretches all of the bitmap, or its part `source`, over `destination`.
    void DrawBitmapRect(const Bitmap& bitmap, const RectF& destination, uint8_t alpha = kOpaque);
    void DrawBitmapRect(const Bitmap& bitmap, const Rect& source, const RectF& destination, uint8_t alpha = kOpaque);

    // One line of text, starting at `pen` on its baseline. SetupFont() in gui/text/font_table.h gives the font.
    void DrawText(std::u16string_view text, PointF pen, const Font& font, const Paint& paint);

    // The compositor's way in: whole pixels of `target`, with no transform, clip or set-up. `area` is the part of
    // the target to change, and must lie inside both bitmaps; `origin` is where the source's corner stands.
    static void Blend(Bitmap& target, const Rect& area, const Bitmap& source, Point origin, uint8_t alpha);
    static void Blend(Bitmap& target, const Rect& area, Colour colour);

private:
    _cairo* Context();
    static void Trace(_cairo* context, const Path& path, const Paint& paint);
    void DrawBlurredPath(const Path& path, const Paint& paint);
    void DrawMask(Mask& mask, const Paint& paint);
    std::optional<Mask> MaskFor(const Rect& shape, const Blur& blur);

    std::function<Bitmap*()> makeTarget_;
    Ref<Bitmap> target_;
    _cairo* context_ = nullptr;
};

}  // namespace foyer::gfx
