// CView: an element of the screen's tree. It holds the geometry and the cached pixels, and passes drawing and input
// to its component. A parent owns its children; anybody else keeps a Ref<CView> or a WeakView.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "gui/gfx/bitmap.h"
#include "gui/gfx/paint.h"
#include "gui/render/surface.h"
#include "gui/view/control.h"
#include "gui/view/layout.h"
#include "gui/view/update_queue.h"
#include "gui/view/weak_view.h"
#include "uefi/guid.h"

namespace foyer {

// Of a view in its parent, and of text in a label (where None means Start).
enum class Alignment { Start = 0, Centre = 1, End = 2, None = 3 };

// What a view tells its deferred handlers. A handler wakes when its mask shares a bit with the event, so the last
// two also wake those that wait for a move.
using ViewEvents = uint32_t;
inline constexpr ViewEvents kViewXChanged = 1;
inline constexpr ViewEvents kViewYChanged = 2;
inline constexpr ViewEvents kViewWidthChanged = 4;
inline constexpr ViewEvents kViewHeightChanged = 8;
inline constexpr ViewEvents kViewMarkedDirty = 16;
inline constexpr ViewEvents kViewBroughtToFront = 17;
inline constexpr ViewEvents kViewLaidOut = 18;

class CView final : public RefCounted {
public:
    // A root, made with MakeRef<CView>(). All other views come from AddView() and Add().
    CView();
    ~CView() override;

    // The tree. The first child is drawn first; the last is on top.

    // A plain child, with no component. The layout is not told: call NotifyChildAdded() if it should be.
    CView* AddView();
    // A component on a child view of its own: CLabel* title = view->Add<CLabel>();
    template <typename Control, typename... Args>
    Control* Add(Args&&... args) {
        return new Control(this, std::forward<Args>(args)...);  // its view owns it from the constructor on
    }
    // Takes the child from the parent it has.
    void AddChild(CView* child);
    void NotifyChildAdded(CView* child);
    // Destroys the child with its subtree and components, unless somebody holds a Ref to it.
    void RemoveChild(CView* child);
    void RemoveAllChildren();
    void RemoveFromParent();

    CView* GetParent() const { return parent_; }
    CView* GetFirstChild() const { return firstChild_.Get(); }
    CView* GetLastChild() const { return lastChild_; }
    CView* GetNextSibling() const { return nextSibling_.Get(); }
    CView* GetPreviousSibling() const { return previousSibling_; }
    // A copy, which stays good while the tree is changed.
    std::vector<Ref<CView>> Children() const;
    // True for the view itself too.
    bool IsWithin(const CView* ancestor) const;
    CView* FindByTag(uint32_t tag);
    CControl* GetListener() const { return listener_.get(); }

    // Changes of order repaint, but do not lay out.
    void MoveChildToTop(CView* child);
    void MoveChildToBottom(CView* child);
    // A null `sibling` makes the child the first.
    void MoveChildAfter(CView* child, CView* sibling);
    // The listed children come first, in this order; the others follow. Views of other parents are ignored.
    void ReorderChildren(std::span<CView* const> order);
    void BringToFront();
    void SendToBack();

    // Geometry. x and y are relative to the anchor, which is the parent unless another is set.

    int GetX() const { return position_.x; }
    int GetY() const { return position_.y; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetAbsX() const { return absolute_.x; }
    int GetAbsY() const { return absolute_.y; }
    int DistanceX(const CView* other) const { return other->absolute_.x - absolute_.x; }
    int DistanceY(const CView* other) const { return other->absolute_.y - absolute_.y; }
    gfx::Rect GetBounds() const { return gfx::Rect::FromSize(absolute_.x, absolute_.y, width_, height_); }
    bool Contains(int x, int y) const { return GetBounds().Contains(gfx::Point{x, y}); }
    bool IsOnScreen() const;

    void SetX(int x) { SetPosition(x, position_.y); }
    void SetY(int y) { SetPosition(position_.x, y); }
    void SetPosition(int x, int y);
    // The component's WidthChanged() or HeightChanged() runs even when the value stays the same.
    // A view without area hides its whole subtree.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);
    void SetBounds(int x, int y, int width, int height);

    Alignment GetHorizontalAlignment() const { return horizontalAlignment_; }
    Alignment GetVerticalAlignment() const { return verticalAlignment_; }
    void SetHorizontalAlignment(Alignment alignment);
    void SetVerticalAlignment(Alignment alignment);
    // The distance from the parent's edge for Start and End; it counts from the next alignment on.
    int GetMarginX() const { return margin_.x; }
    int GetMarginY() const { return margin_.y; }
    void SetMarginX(int margin) { margin_.x = margin; }
    void SetMarginY(int margin) { margin_.y = margin; }

    CView* GetAnchor() const;
    void SetAnchor(CView* anchor);
    // The anchor of children that are added later, unless they ignore it.
    void SetChildOrigin(CView* origin) { childOrigin_ = origin; }
    void SetIgnoreChildOrigin(bool ignore) { ignoreChildOrigin_ = ignore; }

    // After a change of size the view moves back inside the nearest ancestor that clips, or the screen.
    void SetKeepInside(bool keep) { keepInside_ = keep; }
    void KeepInside();
    CView* FindClipAncestor() const;

    // Layout and automatic size. A view follows the extent of its visible children; a label's view follows its text
    // (auto height wraps the lines at the view's width).

    bool IsAutoSize() const { return autoSize_; }
    bool IsAutoWidth() const { return autoWidth_; }
    bool IsAutoHeight() const { return autoHeight_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    void SetAutoWidth(bool on) { autoWidth_ = on; }
    void SetAutoHeight(bool on) { autoHeight_ = on; }
    // Both are added to an automatic width.
    void SetPadding(int left, int right) { horizontalPadding_ = left + right; }
    bool IsExcludedFromLayout() const { return excludedFromLayout_; }
    void SetExcludedFromLayout(bool excluded) { excludedFromLayout_ = excluded; }

    CLayout* GetLayout() const { return layout_.Get(); }
    void SetLayout(Ref<CLayout> layout);
    void Relayout();
    void AutoSize();

    // While one lives, the view neither lays out nor sizes itself; it does both once, at the end. Hold it around
    // any loop that adds, styles, hides or removes the rows of a list, or the loop takes quadratic time.
    class LayoutHold {
    public:
        explicit LayoutHold(CView* view);  // null is allowed
        ~LayoutHold();
        LayoutHold(const LayoutHold&) = delete;
        LayoutHold& operator=(const LayoutHold&) = delete;

    private:
        Ref<CView> view_;
    };

    // The look. Only a view that has content draws; a component gives it content, as do the setters of colours,
    // frame flags and SetShowBackgroundImage(). Content that is only a colour or an unscaled image takes no memory.

    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible);
    // Visible, and so are all its ancestors.
    bool IsShown() const;
    uint8_t GetAlpha() const { return alpha_; }
    void SetAlpha(uint8_t alpha);
    uint8_t GetEffectiveAlpha() const;
    Colour GetBackgroundColour() const { return backgroundColour_; }
    void SetBackgroundColour(Colour colour);
    // The colour of text; a new child starts with its parent's.
    Colour GetForegroundColour() const { return foregroundColour_; }
    void SetForegroundColour(Colour colour);
    bool ClipsChildren() const { return clipChildren_; }
    void SetClipChildren(bool clip);
    bool HasContent() const { return hasContent_; }
    void SetHasContent(bool has) { hasContent_ = has; }
    // A promise that the component covers every pixel. An opaque colour or image is noticed without it.
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    // What was drawn before stays under the next drawing.
    void SetKeepContents(bool keep) { keepContents_ = keep; }

    // Which parts of its frame the component draws.
    bool HasShadow() const { return shadow_; }
    bool HasBorder() const { return border_; }
    bool HasBackgroundFill() const { return backgroundFill_; }
    void SetShadow(bool on) { SetContentFlag(shadow_, on); }
    void SetBorder(bool on) { SetContentFlag(border_, on); }
    void SetBackgroundFill(bool on) { SetContentFlag(backgroundFill_, on); }

    // With the outset on, the area that the view repaints is wider by the shadow size.
    int GetShadowSize() const { return shadowSize_; }
    void SetShadowSize(int size);
    void SetShadowOutset(bool on);
    gfx::BlurStyle GetBlurStyle() const { return blurStyle_; }
    void SetBlurStyle(gfx::BlurStyle style) { blurStyle_ = style; }

    // Degrees, clockwise, about a centre that is relative to the view's corner. The subtree turns too.
    int GetRotation() const { return rotation_; }
    void SetRotation(int degrees);
    void SetRotationCentre(int x, int y);
    float GetScale() const { return scale_; }
    void SetScale(float scale);
    // Compose the view and its descendants from one picture, which is cut to the view.
    void SetCacheSubtree(bool cache);
    // Blur all that lies under the view. While it shows, every repaint is of the whole screen.
    void SetBlurBehind(bool blur);
    void SetColorMatrix(const gfx::ColourMatrix& matrix);
    void SetColorMatrixOn(bool on);

    // The image is stretched over the view, under the component's drawing, while SetShowBackgroundImage() is on.
    // One that cannot be loaded gives the placeholder. Id 0 names the firmware file with that GUID.
    const gfx::Bitmap* GetImage() const { return image_.Get(); }
    void SetImage(Ref<gfx::Bitmap> image);
    void SetImageById(const EFI_GUID& resource, uint16_t id);
    void SetImagePath(std::string_view path);
    // `pixels` are rows of 32-bit ARGB of the view's size.
    void SetImageFromMemory(const EFI_GUID& key, std::span<const uint8_t> pixels);
    bool ShowsBackgroundImage() const { return showBackgroundImage_; }
    void SetShowBackgroundImage(bool show) { SetContentFlag(showBackgroundImage_, show); }

    // Repainting.

    // Has the component draw again at the next repaint.
    void Redraw();
    // Has the view's area composed again from the cached pixels.
    void Invalidate();
    bool IsDirty() const { return dirty_; }
    void MarkDirty();
    void InvalidateSubtreeCache() { subtreeCache_ = nullptr; }
    // Redraws the dirty surfaces of the subtree, and frees those that are hidden or off the screen.
    void Update();
    // True when the view is hidden or wholly off the screen, and then it holds no pixels.
    bool CullIfOffscreen();
    void ReleaseSurfaces();
    const CSurface& GetSurface() const { return surface_; }
    // The surface's pixels, for direct writing; empty when there is no memory. Call Invalidate() afterwards.
    std::span<uint32_t> GetPixels();

    // Input and focus.

    // Only pointer targets are hit; a press on any other view goes to the nearest target around it.
    bool IsPointerTarget() const { return pointerTarget_; }
    void SetPointerTarget(bool target) { pointerTarget_ = target; }
    CView* HitTest(int x, int y, bool pointerTargetsOnly = true);

    bool IsFocusable() const { return focusable_; }
    void SetFocusable(bool focusable) { focusable_ = focusable; }
    // The view is "enabled": without this it is no candidate for the focus.
    bool IsFocusEnabled() const { return focusEnabled_; }
    void SetFocusEnabled(bool enabled) { focusEnabled_ = enabled; }
    // While the view has the focus, keys go first to the view registered after it.
    bool HasKeyRedirect() const { return keyRedirect_; }
    void SetKeyRedirect(bool redirect) { keyRedirect_ = redirect; }

    // The descendant that the view remembers as holding the focus.
    CView* GetFocusLink() const { return focusLink_; }
    void SetFocusLink(CView* link) { focusLink_ = link; }
    // The first visible, focusable and enabled component from `start` on through its siblings and their subtrees.
    static CView* FindFocusableForward(CView* start);
    static CView* FindFocusableBackward(CView* start);
    // The same search over the view's subtree, the view itself left out.
    CView* FindFocusTarget() const { return FindFocusableForward(GetFirstChild()); }

    // With select-linked on, SelectLinkedView() moves the selected mark to the end of the chain of focus links.
    bool IsSelectLinked() const { return selectLinked_; }
    void SetSelectLinked(bool on) { selectLinked_ = on; }
    void SelectLinkedView();
    CView* GetSelectedLink() const { return selectedLink_; }
    void SetSelectedLink(CView* link) { selectedLink_ = link; }
    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }

    // Kept for the view's owner.
    uint32_t GetTag() const { return tag_; }
    void SetTag(uint32_t tag) { tag_ = tag; }
    // The field being edited. Whoever sets it also gives the field its focused colours; the view draws nothing more.
    bool IsHighlighted() const { return highlighted_; }
    void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }

    // To the component, or without one to the parent view.
    void PointerDown(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    void OutsideRelease(const PointerEvent& event);
    void PointerEnter(const PointerEvent& event);
    void PointerLeave(const PointerEvent& event);
    // To the component only.
    void Click(const PointerEvent& event);
    void ThirdButton(const PointerEvent& event);
    void DragMove(const PointerEvent& event);
    bool Command(UiActionCode action);
    void FocusGained();
    void FocusLost();
    void OnTimer();
    void Notify(NotifyCode code);

    void NotifyTree(NotifyCode code);
    // Posts to the nearest ancestor that has a component.
    void NotifyAncestor(NotifyCode code);

    void AddEventHandler(CDeferredHandler& handler, ViewEvents mask);
    void RemoveEventHandler(CDeferredHandler& handler);
    void FireEvent(ViewEvents event);

private:
    friend class CControl;
    friend class Compositor;
    friend class WeakView;

    struct Subscription {
        Ref<CDeferredHandler::Task> task;
        ViewEvents mask;
    };

    void Link(Ref<CView> child, CView* after);
    Ref<CView> Unlink(CView* child);
    void UpdateAbsolutePosition();
    void Resize(int& side, int value, ViewEvents event, void (CControl::*changed)());
    void Align();
    // After a child has moved or changed its size; a child that is excluded from the layout asks for no relayout.
    void AutoSizeAndRelayout(bool relayout);
    void RequestLayout(bool layOut, bool fitChildren);
    void FitChildren();
    void SetContentFlag(bool& flag, bool on);
    template <typename T>
    void ChangeComposition(T& field, const T& value);
    bool IsOffscreen() const;
    void RedrawSurface();
    gfx::Rect OwnArea() const;
    gfx::Rect SubtreeExtent() const;
    gfx::Rect WithRotation(const gfx::Rect& area) const;
    void InvalidateSubtree();
    void InvalidateArea(gfx::Rect area);
    template <typename... Parameters, typename... Arguments>
    static void Deliver(CView* to, void (CControl::*handler)(Parameters...), const Arguments&... arguments);
    CView* LinkedDescendant() const;
    CView* NearestWithListener();
    static CView* FindFocusable(CView* start, bool forward);

    CView* parent_ = nullptr;
    Ref<CView> firstChild_;
    CView* lastChild_ = nullptr;
    Ref<CView> nextSibling_;
    CView* previousSibling_ = nullptr;
    std::unique_ptr<CControl> listener_;
    Ref<CLayout> layout_;
    Ref<WeakView::Cell> weakCell_;
    WeakView anchor_;
    WeakView childOrigin_;
    WeakView focusLink_;
    WeakView selectedLink_;
    std::vector<Subscription> handlers_;

    CSurface surface_;
    Ref<gfx::Bitmap> subtreeCache_;
    Ref<gfx::Bitmap> image_;
    std::unique_ptr<gfx::ColourMatrix> colourMatrix_;

    uint32_t tag_ = 0;
    gfx::Point position_;
    gfx::Point absolute_;
    int width_ = 0;
    int height_ = 0;
    gfx::Point margin_;
    int horizontalPadding_ = 0;
    Alignment horizontalAlignment_ = Alignment::None;
    Alignment verticalAlignment_ = Alignment::None;
    int layoutHolds_ = 0;
    int rotation_ = 0;
    gfx::Point rotationCentre_;
    float scale_ = 1;
    int shadowSize_ = 0;
    gfx::BlurStyle blurStyle_ = gfx::BlurStyle::Normal;
    Colour backgroundColour_ = gfx::kTransparent;
    Colour foregroundColour_ = gfx::kTransparent;
    uint8_t alpha_ = gfx::kOpaque;

    bool visible_ = true;
    bool dirty_ = false;
    bool culled_ = false;
    bool hasContent_ = false;
    bool opaque_ = false;
    bool keepContents_ = false;
    bool showBackgroundImage_ = false;
    bool shadow_ = false;
    bool border_ = true;
    bool backgroundFill_ = true;
    bool shadowOutset_ = false;
    bool clipChildren_ = false;
    bool cacheSubtree_ = false;
    bool blurBehind_ = false;
    bool colourMatrixOn_ = false;
    bool autoSize_ = false;
    bool autoWidth_ = false;
    bool autoHeight_ = false;
    bool keepInside_ = false;
    bool excludedFromLayout_ = false;
    bool ignoreChildOrigin_ = false;
    bool layoutWanted_ = false;
    bool autoSizeWanted_ = false;
    bool pointerTarget_ = false;
    bool focusable_ = false;
    bool focusEnabled_ = false;
    bool keyRedirect_ = false;
    bool selectLinked_ = false;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace foyer
