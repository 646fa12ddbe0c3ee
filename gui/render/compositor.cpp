#include "gui/render/compositor.h"

#include "gui/gfx/canvas.h"
#include "gui/gfx/filters.h"
#include "gui/view/view.h"

namespace foyer {

bool Compositor::Layer::Hides(const gfx::Rect& other) const {
    const bool opaque = bitmap ? bitmap->IsOpaque() : gfx::AlphaOf(colour) == gfx::kOpaque;
    return opaque && alpha == gfx::kOpaque && area.Contains(other);
}

std::span<const gfx::Rect> Compositor::Compose(CView& root, gfx::Bitmap& screen, std::span<const gfx::Rect> areas) {
    stage_ = screen.Bounds();
    gfx::Rect wanted;
    for (const gfx::Rect& area : areas) wanted = wanted.Union(area);

    // The screen also has to be made anew in the frame after a blur has gone.
    const bool wasBlurred = !blurs_.empty();
    CollectScreen(root, wanted);
    if (wasBlurred || !blurs_.empty()) {
        areas = {&stage_, 1};
        CollectScreen(root, stage_);
    }

    const std::span<const Layer> layers = layers_;
    size_t painted = 0;
    for (const size_t under : blurs_) {
        Paint(layers.subspan(painted, under - painted), screen, {}, stage_, /*onBlack=*/painted == 0);
        gfx::BlurBehindPopup(screen);
        painted = under;
    }
    for (const gfx::Rect& area : areas) Paint(layers.subspan(painted), screen, {}, area, /*onBlack=*/painted == 0);
    layers_.clear();
    return areas;
}

void Compositor::CollectScreen(CView& root, const gfx::Rect& clip) {
    layers_.clear();
    blurs_.clear();
    Collect(root, clip, gfx::kOpaque);
}

void Compositor::Collect(CView& view, gfx::Rect clip, uint8_t alpha) {
    if (!view.visible_) return;
    // A shown view blurs what lies under it wherever it stands, and however faint it is.
    if (view.blurBehind_) blurs_.push_back(layers_.size());
    if (view.culled_ || !view.GetBounds().Intersects(stage_)) return;
    if (view.clipChildren_) clip = clip.Intersection(view.GetBounds());
    alpha = gfx::MultiplyAlpha(alpha, view.alpha_);
    if (clip.IsEmpty() || alpha == 0) return;

    view.rotation_ != 0 ? AddTurned(view, clip, alpha) : CollectUnturned(view, clip, alpha);
}

void Compositor::CollectUnturned(CView& view, const gfx::Rect& clip, uint8_t alpha) {
    if (!view.cacheSubtree_) return CollectContent(view, clip, alpha);
    const gfx::Rect bounds = view.GetBounds();
    if (!bounds.Intersects(clip)) return;
    if (!view.subtreeCache_) {
        Compositor group;
        group.stage_ = bounds;
        group.CollectContent(view, bounds, gfx::kOpaque);
        view.subtreeCache_ = group.Flatten(bounds);
    }
    AddBitmap(view.subtreeCache_.Get(), bounds.Origin(), clip, alpha);
}

void Compositor::CollectContent(CView& view, const gfx::Rect& clip, uint8_t alpha) {
    if (!view.surface_.IsEmpty() && view.GetBounds().Intersects(clip)) AddSurface(view, clip, alpha);
    for (CView* child = view.GetFirstChild(); child; child = child->GetNextSibling()) Collect(*child, clip, alpha);
}

void Compositor::AddSurface(const CView& view, const gfx::Rect& clip, uint8_t alpha) {
    const gfx::Rect bounds = view.GetBounds();
    Layer layer{bounds, view.surface_.GetBitmap(), bounds.Origin(), view.surface_.GetColour(), gfx::kOpaque};
    if (view.colourMatrixOn_ && view.colourMatrix_) {
        const Ref<gfx::Bitmap> filtered = gfx::Bitmap::Create(bounds.Width(), bounds.Height());
        if (!filtered) return;
        Paint({&layer, 1}, *filtered, bounds.Origin(), bounds, /*onBlack=*/false);
        gfx::ApplyColourMatrix(*filtered, *view.colourMatrix_);
        layer.bitmap = filtered;
    }
    layer.area = bounds.Intersection(clip);
    layer.alpha = alpha;
    layers_.push_back(std::move(layer));
}

// The subtree is turned as a whole, whatever part of it is wanted: its pixels must not depend on the dirty areas.
void Compositor::AddTurned(CView& view, const gfx::Rect& clip, uint8_t alpha) {
    const gfx::Point centre = view.absolute_ + view.rotationCentre_;
    const gfx::Rect extent = view.SubtreeExtent();
    const gfx::Rect turnedExtent = gfx::RotatedBounds(extent, view.rotation_, centre);
    if (!turnedExtent.Intersects(clip)) return;

    Compositor group;
    group.stage_ = stage_;
    group.CollectUnturned(view, extent, alpha);
    const gfx::Rect margined = extent.Outset(1);  // a transparent rim smooths the edges
    const Ref<gfx::Bitmap> upright = group.Flatten(margined);
    const Ref<gfx::Bitmap> turned = gfx::Bitmap::Create(turnedExtent.Width(), turnedExtent.Height());
    if (!upright || !turned) return;

    gfx::Canvas canvas(*turned);
    canvas.Rotate(view.rotation_, centre - turnedExtent.Origin());
    canvas.DrawBitmap(*upright, margined.Origin() - turnedExtent.Origin());
    AddBitmap(turned.Get(), turnedExtent.Origin(), clip, gfx::kOpaque);
}

void Compositor::AddBitmap(const gfx::Bitmap* bitmap, gfx::Point origin, const gfx::Rect& clip, uint8_t alpha) {
    if (!bitmap) return;
    layers_.push_back({bitmap->Bounds().Offset(origin).Intersection(clip), bitmap, origin, gfx::kTransparent, alpha});
}

Ref<gfx::Bitmap> Compositor::Flatten(const gfx::Rect& area) const {
    Ref<gfx::Bitmap> picture = gfx::Bitmap::Create(area.Width(), area.Height());
    if (!picture) return nullptr;
    Paint(layers_, *picture, area.Origin(), area, /*onBlack=*/false);
    picture->SetOpaque(std::ranges::any_of(layers_, [&area](const Layer& layer) { return layer.Hides(area); }));
    return picture;
}

// `origin` is where the target's corner stands on the screen.
void Compositor::Paint(std::span<const Layer> layers, gfx::Bitmap& target, gfx::Point origin, const gfx::Rect& area,
                       bool onBlack) {
    size_t first = layers.size();
    bool covered = false;
    while (first > 0 && !covered) covered = layers[--first].Hides(area);
    if (!covered && onBlack) gfx::Canvas::Blend(target, area.Offset(-origin), gfx::kBlack);

    for (const Layer& layer : layers.subspan(first)) {
        const gfx::Rect part = layer.area.Intersection(area).Offset(-origin);
        if (part.IsEmpty()) continue;
        if (layer.bitmap) {
            gfx::Canvas::Blend(target, part, *layer.bitmap, layer.origin - origin, layer.alpha);
        } else {
            const uint8_t alpha = gfx::MultiplyAlpha(gfx::AlphaOf(layer.colour), layer.alpha);
            gfx::Canvas::Blend(target, part, gfx::WithAlpha(layer.colour, alpha));
        }
    }
}

}  // namespace foyer
