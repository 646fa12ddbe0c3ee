#include "gui/widgets/controls/overlay_canvas.h"

#include "base/buffer.h"
#include "gui/application.h"

namespace foyer {
namespace {

constexpr Colour kFrameColour = 0xFFF08040;
constexpr Colour kBlankColour = 0xFFEFEFEF;
constexpr int kRim = 2;
constexpr int kInitialTitleHeight = 15;
constexpr int kHeightPerTitle = 5;

bool IsPlausible(size_t length) {
    return length <= gfx::Bitmap::kMaxSide;
}

// The left or top edge wins for a window that is larger than the screen.
int OntoScreen(int position, int length, int screenLength) {
    return std::max(0, std::min(position, screenLength - length));
}

}  // namespace

COverlayCanvas::COverlayCanvas(CView* parent, OverlayProtocol& overlay)
    : CWidget(parent), overlay_(overlay), pixelView_(Content()->AddView()), titleHeight_(kInitialTitleHeight) {
    SetKindKey(kKind);
    GetView()->SetBackgroundColour(kFrameColour);
    GetView()->SetFocusable(true);
    pixelView_->SetBackgroundColour(kBlankColour);
    pixelView_->SetPointerTarget(true);
    pixelView_->SetFocusable(true);
}

bool COverlayCanvas::Holds(const CView* view) {
    while (view && !(view->GetListener() && view->GetListener()->IsKind(kKind))) view = view->GetParent();
    return view != nullptr;
}

void COverlayCanvas::SyncWithOverlay(std::optional<Bytes> pixels) {
    size_t left = 0;
    size_t top = 0;
    size_t width = 0;
    size_t height = 0;
    overlay_.GetOrigin(&overlay_, 0, &top, &left);
    overlay_.GetSize(&overlay_, &width, &height);
    // A component that reports more than any picture can hold is left where it was, rather than sized from nonsense.
    if (!IsPlausible(left) || !IsPlausible(top) || !IsPlausible(width) || !IsPlausible(height)) return;

    const auto area = gfx::Rect::FromSize(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                                          static_cast<int>(height));
    if (height != 0) titleHeight_ = area.Height() / kHeightPerTitle;
    // During a drag the component still has its old origin, and the frame would jump back there from under the pointer.
    if (!IsDragging()) MoveTo(GetView(), area.Origin() - Insets() - gfx::Point{kRim, titleHeight_});
    SetLength(GetView(), Axis::Horizontal, area.Width() + 2 * (kRim + Insets().x));
    SetLength(GetView(), Axis::Vertical, titleHeight_ + area.Height() + kRim + 2 * Insets().y);
    PlacePixels();

    if (pixels) return ShowPixels(*pixels);
    auto fetched = Buffer::Allocate(width * height * sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL));
    if (fetched && !fetched->empty() && !EFI_ERROR(overlay_.CopyPixels(&overlay_, fetched->data())))
        ShowPixels(*fetched);
}

void COverlayCanvas::ShowPixels(Bytes pixels) {
    pixelView_->SetImageFromMemory(OverlayProtocol::kGuid, pixels);
    pixelView_->SetShowBackgroundImage(true);
}

void COverlayCanvas::PlacePixels() {
    MoveTo(pixelView_, {kRim, titleHeight_});
    SetLength(pixelView_, Axis::Horizontal, std::max(0, Content()->GetWidth() - 2 * kRim));
    SetLength(pixelView_, Axis::Vertical, std::max(0, Content()->GetHeight() - titleHeight_ - kRim));
}

void COverlayCanvas::PointerDown(const PointerEvent& event) {
    SetGesture(event.target == GetView() ? Gesture::Drag : Gesture::None);
    CWidget::PointerDown(event);
}

void COverlayCanvas::PointerUp(const PointerEvent& event) {
    CWidget::PointerUp(event);
    SetGesture(Gesture::None);
    CView* view = GetView();
    const CApplication& application = CApplication::GetInstance();
    const gfx::Point screen{application.GetScreenWidth(), application.GetScreenHeight()};
    if (screen.x != 0 && screen.y != 0) {
        view->SetPosition(OntoScreen(view->GetX(), view->GetWidth(), screen.x),
                          OntoScreen(view->GetY(), view->GetHeight(), screen.y));
    }
    overlay_.MoveTo(&overlay_, 0, pixelView_->GetAbsY(), pixelView_->GetAbsX());
}

void COverlayCanvas::WidthChanged() {
    CWidget::WidthChanged();
    PlacePixels();
}

void COverlayCanvas::HeightChanged() {
    CWidget::HeightChanged();
    PlacePixels();
}

}  // namespace foyer
