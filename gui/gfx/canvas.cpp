#include "gui/gfx/canvas.h"

#include <cairo.h>
#include <cmath>
#include <memory>
#include <pixman.h>
#include <utility>
#include <vector>

#include "gui/gfx/mask.h"

namespace foyer::gfx {
namespace {

constexpr double kMiterLimit = 4;

struct CairoDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
template <typename T>
using CairoPtr = std::unique_ptr<T, CairoDeleter>;

CairoPtr<cairo_surface_t> Wrap(const Bitmap& bitmap, const Rect& part) {
    auto* corner = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(&bitmap.Row(part.top)[part.left]));
    const int stride = static_cast<int>(bitmap.Row(0).size_bytes());
    return CairoPtr<cairo_surface_t>(
        cairo_image_surface_create_for_data(corner, CAIRO_FORMAT_ARGB32, part.Width(), part.Height(), stride));
}

CairoPtr<cairo_surface_t> Wrap(Mask& mask) {
    return CairoPtr<cairo_surface_t>(cairo_image_surface_create_for_data(
        mask.Data(), CAIRO_FORMAT_A8, mask.Bounds().Width(), mask.Bounds().Height(), mask.Stride()));
}

double Unit(uint8_t channel) {
    return channel / double{kOpaque};
}

void AddStop(cairo_pattern_t* pattern, double offset, Colour colour) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, Unit(RedOf(colour)), Unit(GreenOf(colour)), Unit(BlueOf(colour)),
                                      Unit(AlphaOf(colour)));
}

void SetSource(cairo_t* context, const Paint& paint) {
    if (!paint.gradient) {
        const Colour c = paint.colour;
        cairo_set_source_rgba(context, Unit(RedOf(c)), Unit(GreenOf(c)), Unit(BlueOf(c)), Unit(AlphaOf(c)));
        return;
    }
    const Gradient& g = *paint.gradient;
    const CairoPtr<cairo_pattern_t> pattern(
        g.radius > 0 ? cairo_pattern_create_radial(g.start.x, g.start.y, 0, g.start.x, g.start.y, g.radius)
                     : cairo_pattern_create_linear(g.start.x, g.start.y, g.end.x, g.end.y));
    AddStop(pattern.get(), 0, g.from);
    AddStop(pattern.get(), 1, g.to);
    cairo_set_source(context, pattern.get());
}

void Render(cairo_t* context, PaintStyle style) {
    style == PaintStyle::Fill ? cairo_fill(context) : cairo_stroke(context);
}

Rect Extents(cairo_t* context, void (*measure)(cairo_t*, double*, double*, double*, double*)) {
    double left, top, right, bottom;
    measure(context, &left, &top, &right, &bottom);
    return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), static_cast<int>(std::ceil(right)),
            static_cast<int>(std::ceil(bottom))};
}

Paint Stroked(Paint paint) {
    paint.style = PaintStyle::Stroke;
    return paint;
}

pixman_color_t ToPixman(Colour colour) {
    constexpr uint16_t kWiden = 0x0101;
    const uint32_t pixel = Premultiply(colour);
    const auto wide = [](uint8_t channel) { return static_cast<uint16_t>(channel * kWiden); };
    return {wide(RedOf(pixel)), wide(GreenOf(pixel)), wide(BlueOf(pixel)), wide(AlphaOf(pixel))};
}

}  // namespace

Canvas::Canvas(Bitmap& target) : target_(&target) {}

Canvas::Canvas(std::function<Bitmap*()> makeTarget) : makeTarget_(std::move(makeTarget)) {}

Canvas::~Canvas() {
    cairo_destroy(context_);
}

cairo_t* Canvas::Context() {
    if (context_) return context_;
    if (makeTarget_) target_ = makeTarget_();
    const CairoPtr<cairo_surface_t> surface =
        target_ ? Wrap(*target_, target_->Bounds())
                : CairoPtr<cairo_surface_t>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
    context_ = cairo_create(surface.get());
    return context_;
}

void Canvas::Save() {
    cairo_save(Context());
}

void Canvas::Restore() {
    cairo_restore(Context());
}

void Canvas::Translate(float dx, float dy) {
    cairo_translate(Context(), dx, dy);
}

void Canvas::Scale(float sx, float sy) {
    cairo_scale(Context(), sx, sy);
}

void Canvas::Rotate(float degrees, PointF centre) {
    Translate(centre.x, centre.y);
    cairo_rotate(Context(), Radians(degrees));
    Translate(-centre.x, -centre.y);
}

void Canvas::ClipPath(const Path& path) {
    Trace(Context(), path, {});
    cairo_clip(Context());
}

void Canvas::Fill(Colour colour) {
    SetSource(Context(), {.colour = colour});
    cairo_paint(Context());
}

void Canvas::DrawRect(const RectF& rect, const Paint& paint) {
    DrawRoundRect(rect, 0, paint);
}

void Canvas::DrawRoundRect(const RectF& rect, float radius, const Paint& paint) {
    DrawPath(Path().AddRoundRect(rect, radius), paint);
}

void Canvas::DrawLine(PointF from, PointF to, const Paint& paint) {
    Paint line = Stroked(paint);
    // A level or upright hairline covers the pixels from its first point up to its last, none of them by half.
    if (paint.strokeWidth == 0 && (from.x == to.x || from.y == to.y)) {
        const PointF shift = from.x == to.x ? PointF(0.5f, 0) : PointF(0, 0.5f);
        from = {from.x + shift.x, from.y + shift.y};
        to = {to.x + shift.x, to.y + shift.y};
        line.strokeWidth = 1;
    }
    DrawPath(Path().MoveTo(from).LineTo(to), line);
}

void Canvas::DrawPolyline(std::span<const PointF> points, const Paint& paint) {
    Path path;
    for (const PointF& point : points) path.LineTo(point);
    DrawPath(path, Stroked(paint));
}

void Canvas::DrawPath(const Path& path, const Paint& paint) {
    if (!paint.gradient && AlphaOf(paint.colour) == 0) return;
    if (paint.blur.radius > 0) return DrawBlurredPath(path, paint);
    SetSource(Context(), paint);
    Trace(Context(), path, paint);
    Render(Context(), paint.style);
}

// Makes `path` the context's current one, ready to be filled or stroked as the paint says.
void Canvas::Trace(cairo_t* context, const Path& path, const Paint& paint) {
    const bool hairline = paint.strokeWidth <= 0;
    cairo_set_antialias(context, paint.antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(context, hairline ? 1 : paint.strokeWidth);
    cairo_set_line_cap(context, paint.roundCaps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(context, paint.roundCaps ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(context, kMiterLimit);

    const double shift = hairline && paint.style == PaintStyle::Stroke ? 0.5 : 0;
    cairo_translate(context, shift, shift);
    for (const auto& [verb, a, b, c] : path.steps_) {
        switch (verb) {
        case Path::Verb::Move: cairo_move_to(context, a.x, a.y); break;
        case Path::Verb::Line: cairo_line_to(context, a.x, a.y); break;
        case Path::Verb::Arc: (c.y >= c.x ? cairo_arc : cairo_arc_negative)(context, a.x, a.y, b.x, c.x, c.y); break;
        case Path::Verb::Close: cairo_close_path(context); break;
        }
    }
    cairo_translate(context, -shift, -shift);
}

void Canvas::DrawBlurredPath(const Path& path, const Paint& paint) {
    Trace(Context(), path, paint);
    const int strokeReach = static_cast<int>(std::ceil(paint.strokeWidth * kMiterLimit / 2)) + 1;
    const Rect shape = Extents(Context(), cairo_path_extents).Outset(strokeReach);
    cairo_new_path(Context());

    std::optional<Mask> mask = MaskFor(shape, paint.blur);
    if (!mask) return;
    {
        const CairoPtr<cairo_t> into(cairo_create(Wrap(*mask).get()));
        cairo_translate(into.get(), -mask->Bounds().left, -mask->Bounds().top);
        Trace(into.get(), path, paint);
        Render(into.get(), paint.style);
    }
    DrawMask(*mask, paint);
}

// As much of the shape and its blur as can have an effect inside the clip.
std::optional<Mask> Canvas::MaskFor(const Rect& shape, const Blur& blur) {
    if (shape.IsEmpty()) return std::nullopt;
    const Rect visible = Extents(Context(), cairo_clip_extents);
    const int spread = std::max(blur.radius, 0);
    return Mask::Create(shape.Outset(spread).Intersection(visible.Outset(spread)));
}

void Canvas::DrawMask(Mask& mask, const Paint& paint) {
    mask.Apply(paint.blur);
    SetSource(Context(), paint);
    cairo_mask_surface(Context(), Wrap(mask).get(), mask.Bounds().left, mask.Bounds().top);
}

void Canvas::DrawText(std::u16string_view text, PointF pen, const Font& font, const Paint& paint) {
    if (!font.typeface) return;
    struct PlacedGlyph {
        const GlyphImage* image;
        Point pen;
    };
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(text.size());
    Rect ink;

    const int baseline = static_cast<int>(std::lround(pen.y));
    for (size_t index = 0; index < text.size();) {
        const char32_t character = NextCharacter(text, index);
        const float rounded = pen.x + 0.5f / Typeface::kPhases;
        const int column = static_cast<int>(std::floor(rounded));
        const int phase = static_cast<int>((rounded - column) * Typeface::kPhases);
        const GlyphImage& image = font.typeface->Glyph(character, font.size, phase);
        glyphs.push_back({&image, {column, baseline}});
        ink = ink.Union(image.bounds.Offset({column, baseline}));
        pen.x += font.Advance(character);
    }

    std::optional<Mask> mask = MaskFor(ink, paint.blur);
    if (!mask) return;
    for (const PlacedGlyph& glyph : glyphs) mask->AddGlyph(*glyph.image, glyph.pen);
    DrawMask(*mask, paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, PointF topLeft, uint8_t alpha) {
    DrawBitmapRect(bitmap, {topLeft.x, topLeft.y, topLeft.x + bitmap.Width(), topLeft.y + bitmap.Height()}, alpha);
}

void Canvas::DrawBitmapRect(const Bitmap& bitmap, const RectF& destination, uint8_t alpha) {
    DrawBitmapRect(bitmap, bitmap.Bounds(), destination, alpha);
}

void Canvas::DrawBitmapRect(const Bitmap& bitmap, const Rect& source, const RectF& destination, uint8_t alpha) {
    const Rect part = source.Intersection(bitmap.Bounds());
    if (part.IsEmpty() || destination.Width() <= 0 || destination.Height() <= 0) return;
    const double scaleX = destination.Width() / source.Width();
    const double scaleY = destination.Height() / source.Height();
    // Bilinear sampling is far cheaper, and good until it begins to skip pixels.
    constexpr double kSmallestBilinearScale = 0.5;
    const bool shrinksMuch = std::min(scaleX, scaleY) < kSmallestBilinearScale;

    cairo_t* context = Context();
    cairo_save(context);
    cairo_translate(context, destination.left, destination.top);
    cairo_scale(context, scaleX, scaleY);
    cairo_translate(context, part.left - source.left, part.top - source.top);
    cairo_set_source_surface(context, Wrap(bitmap, part).get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(context), shrinksMuch ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_DEFAULT);
    cairo_rectangle(context, 0, 0, part.Width(), part.Height());
    cairo_clip(context);
    cairo_paint_with_alpha(context, Unit(alpha));
    cairo_restore(context);
}

void Canvas::Blend(Bitmap& target, const Rect& area, const Bitmap& source, Point origin, uint8_t alpha) {
    pixman_image_t* fade = nullptr;
    if (alpha != kOpaque) {
        const pixman_color_t colour = ToPixman(WithAlpha(kBlack, alpha));
        fade = pixman_image_create_solid_fill(&colour);
    }
    const pixman_op_t operation = source.IsOpaque() && alpha == kOpaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    pixman_image_composite32(operation, source.image_, fade, target.image_, area.left - origin.x, area.top - origin.y,
                             0, 0, area.left, area.top, area.Width(), area.Height());
    if (fade) pixman_image_unref(fade);
}

void Canvas::Blend(Bitmap& target, const Rect& area, Colour colour) {
    const pixman_color_t fill = ToPixman(colour);
    const pixman_box32_t box = {area.left, area.top, area.right, area.bottom};
    pixman_image_fill_boxes(PIXMAN_OP_OVER, target.image_, &fill, 1, &box);
}

}  // namespace foyer::gfx
