// A view's look: the properties that change it, its cached surface, and the areas of the screen that it dirties.
#include "gui/gfx/canvas.h"
#include "gui/images/image_cache.h"
#include "gui/render/render_manager.h"
#include "gui/view/view.h"

namespace foyer {

void CView::SetVisible(bool visible) {
    if (visible == visible_) return;
    const Ref protect(this);
    InvalidateSubtree();
    visible_ = visible;
    InvalidateSubtree();
    Redraw();
    if (layout_) Relayout();
    if (parent_) parent_->Relayout();
}

bool CView::IsShown() const {
    for (const CView* view = this; view; view = view->parent_) {
        if (!view->visible_) return false;
    }
    return true;
}

void CView::SetAlpha(uint8_t alpha) {
    if (std::exchange(alpha_, alpha) != alpha) InvalidateSubtree();
}

uint8_t CView::GetEffectiveAlpha() const {
    uint8_t alpha = alpha_;
    for (const CView* view = parent_; view; view = view->parent_) alpha = gfx::MultiplyAlpha(alpha, view->alpha_);
    return alpha;
}

void CView::SetBackgroundColour(Colour colour) {
    if (hasContent_ && colour == backgroundColour_) return;
    backgroundColour_ = colour;
    hasContent_ = true;
    Redraw();
}

void CView::SetForegroundColour(Colour colour) {
    if (hasContent_ && colour == foregroundColour_) return;
    foregroundColour_ = colour;
    hasContent_ = true;
    Redraw();
}

void CView::SetContentFlag(bool& flag, bool on) {
    if (flag == on && (hasContent_ || !on)) return;
    flag = on;
    hasContent_ |= on;
    Redraw();
}

template <typename T>
void CView::ChangeComposition(T& field, const T& value) {
    if (field == value) return;
    InvalidateSubtree();
    field = value;
    InvalidateSubtree();
}

void CView::SetClipChildren(bool clip) {
    ChangeComposition(clipChildren_, clip);
}

void CView::SetShadowSize(int size) {
    ChangeComposition(shadowSize_, size);
}

void CView::SetShadowOutset(bool on) {
    ChangeComposition(shadowOutset_, on);
}

void CView::SetRotation(int degrees) {
    ChangeComposition(rotation_, degrees);
}

void CView::SetRotationCentre(int x, int y) {
    ChangeComposition(rotationCentre_, {x, y});
}

void CView::SetBlurBehind(bool blur) {
    ChangeComposition(blurBehind_, blur);
}

void CView::SetCacheSubtree(bool cache) {
    subtreeCache_ = nullptr;
    ChangeComposition(cacheSubtree_, cache);
}

void CView::SetScale(float scale) {
    if (std::exchange(scale_, scale) != scale) Redraw();
}

void CView::SetColorMatrix(const gfx::ColourMatrix& matrix) {
    colourMatrix_ = std::make_unique<gfx::ColourMatrix>(matrix);
    Invalidate();
}

void CView::SetColorMatrixOn(bool on) {
    if (std::exchange(colourMatrixOn_, on) != on) Invalidate();
}

void CView::SetImage(Ref<gfx::Bitmap> image) {
    if (image == image_) return;
    image_ = std::move(image);
    Redraw();
}

void CView::SetImageById(const EFI_GUID& resource, uint16_t id) {
    SetImage(CImageCache::GetById(resource, id));
}

void CView::SetImagePath(std::string_view path) {
    SetImage(CImageCache::GetByPath(path));
}

void CView::SetImageFromMemory(const EFI_GUID& key, std::span<const uint8_t> pixels) {
    SetImage(CImageCache::SetFromPixels(pixels, width_, height_, key));
}

void CView::Redraw() {
    CRenderManager::GetInstance().InvalidateAll(this);
}

void CView::MarkDirty() {
    dirty_ = true;
    FireEvent(kViewMarkedDirty);
}

void CView::Invalidate() {
    subtreeCache_ = nullptr;
    InvalidateArea(OwnArea());
}

void CView::InvalidateSubtree() {
    if (visible_) InvalidateArea(SubtreeExtent());
}

gfx::Rect CView::OwnArea() const {
    return GetBounds().Outset(shadowOutset_ ? shadowSize_ : 0);
}

// All that the view and its descendants cover, which may be more than the view, before its own rotation.
gfx::Rect CView::SubtreeExtent() const {
    if (clipChildren_) return OwnArea();
    gfx::Rect extent = !surface_.IsEmpty() || blurBehind_ ? OwnArea() : gfx::Rect{};
    for (const CView* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child->visible_ && !child->culled_) extent = extent.Union(child->WithRotation(child->SubtreeExtent()));
    }
    return extent;
}

gfx::Rect CView::WithRotation(const gfx::Rect& area) const {
    return rotation_ == 0 ? area : area.Union(gfx::RotatedBounds(area, rotation_, absolute_ + rotationCentre_));
}

// Follows the area up through the ancestors' rotations and clips to the screen, dropping the pictures that they cache.
void CView::InvalidateArea(gfx::Rect area) {
    CRenderManager& manager = CRenderManager::GetInstance();
    for (CView* view = this; view && view->visible_; view = view->parent_) {
        // A turned subtree is drawn as one picture, so a change in it may touch any of its pixels.
        if (view->rotation_ != 0) area = view->WithRotation(area.Union(view->SubtreeExtent()));
        if (view != this) {
            view->subtreeCache_ = nullptr;
            if (view->clipChildren_) area = area.Intersection(view->GetBounds());
        }
        if (view == manager.GetRootView()) manager.InvalidateArea(area);
    }
}

bool CView::IsOffscreen() const {
    const CRenderManager& manager = CRenderManager::GetInstance();
    // A view that touches the edge keeps its pixels.
    const gfx::Rect screen = manager.GetScreenBounds();
    const gfx::Rect own = GetBounds();
    return manager.GetRootView() &&
           (own.right < screen.left || own.left > screen.right || own.bottom < screen.top || own.top > screen.bottom);
}

bool CView::CullIfOffscreen() {
    const bool culled = !visible_ || IsOffscreen();
    if (std::exchange(culled_, culled) != culled) {
        InvalidateSubtree();  // its descendants come and go with it, also in an ancestor's cached picture
        if (culled) ReleaseSurfaces();
    }
    return culled;
}

void CView::Update() {
    if (CullIfOffscreen()) return;
    if (dirty_ && hasContent_) RedrawSurface();
    for (Ref<CView> child = firstChild_; child; child = child->nextSibling_) child->Update();
}

void CView::RedrawSurface() {
    const bool wasEmpty = surface_.IsEmpty();
    const bool scaled = scale_ != 1;
    const Ref<gfx::Bitmap> picture = showBackgroundImage_ ? image_ : nullptr;
    // A scaled view's picture is drawn under the scale, as the listener's drawing is; the colour fills it all the same.
    const Ref<gfx::Bitmap> stretched = scaled ? nullptr : picture;
    if (keepContents_ && surface_.OwnsPixels() && surface_.HasSize(width_, height_)) {
        surface_.PaintOver(backgroundColour_, stretched.Get());
    } else {
        surface_.Reset(width_, height_, backgroundColour_, stretched);
    }
    if (listener_ || (scaled && picture)) {
        gfx::Canvas canvas([this] { return surface_.Acquire(); });
        if (scaled) canvas.Scale(scale_, scale_);
        if (scaled && picture) canvas.DrawBitmapRect(*picture, gfx::RectF(0, 0, width_, height_));
        if (listener_) listener_->Draw(canvas);
    }
    surface_.Trim();
    if (opaque_ && surface_.OwnsPixels()) surface_.Acquire()->SetOpaque(true);
    dirty_ = false;
    if (!wasEmpty || !surface_.IsEmpty()) Invalidate();
}

void CView::ReleaseSurfaces() {
    subtreeCache_ = nullptr;
    if (!surface_.IsEmpty()) {
        dirty_ = true;
        surface_.Discard();
    }
    for (CView* child = GetFirstChild(); child; child = child->GetNextSibling()) child->ReleaseSurfaces();
}

std::span<uint32_t> CView::GetPixels() {
    hasContent_ = true;
    if (!surface_.OwnsPixels())
        surface_.Reset(width_, height_, backgroundColour_, showBackgroundImage_ ? image_ : nullptr);
    gfx::Bitmap* pixels = surface_.Acquire();
    return pixels ? pixels->Pixels() : std::span<uint32_t>{};
}

}  // namespace foyer
