// Hosts another driver's on-screen keyboard. The component draws on a graphics output of ours, whose pictures go to its
// canvas widget, and reads a pointer of ours, which reports only what happens over the component.
#include <algorithm>

#include "base/protocol.h"
#include "base/result.h"
#include "foyer/overlay.h"
#include "foyer/pointer_driver.h"
#include "gui/application.h"
#include "gui/gfx/bitmap.h"
#include "gui/gui_state.h"
#include "gui/input/pointer_adapter.h"
#include "gui/ports.h"
#include "gui/widgets/controls/overlay_canvas.h"
#include "setupui/overlay.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

struct OverlayHost {
    OverlayProtocol* overlay = nullptr;
    EFI_GRAPHICS_OUTPUT_PROTOCOL* display = nullptr;
    PointerDriverProtocol* pointer = nullptr;
    EFI_GRAPHICS_OUTPUT_PROTOCOL output{};
    PointerDriverProtocol filteredPointer{};
    Ref<COverlayCanvas> canvas;
    std::vector<Pixel> picture;  // what the canvas shows, the component's size
    bool shownForEditing = false;
    bool suspended = false;  // by a page that hides it, until one that does not
};

OverlayHost& Host() {
    return RunState<OverlayHost>();
}

// The component's area on the screen.
struct Area {
    size_t left = 0, top = 0, width = 0, height = 0;

    bool HoldsStrictly(int64_t x, int64_t y) const {
        return x > static_cast<int64_t>(left) && x < static_cast<int64_t>(left + width) &&
               y > static_cast<int64_t>(top) && y < static_cast<int64_t>(top + height);
    }
};

Area ComponentArea(OverlayProtocol& overlay) {
    Area area;
    overlay.GetOrigin(&overlay, 0, &area.top, &area.left);
    overlay.GetSize(&overlay, &area.width, &area.height);
    area.width = std::min<size_t>(area.width, gfx::Bitmap::kMaxSide);
    area.height = std::min<size_t>(area.height, gfx::Bitmap::kMaxSide);
    return area;
}

bool IsDragging() {
    return Host().canvas && Host().canvas->IsDragging();
}

// Whether the real pointer is over the shown component, where the component may have it.
bool PointerIsOverComponent(int64_t x, int64_t y) {
    OverlayProtocol* overlay = Host().overlay;
    return overlay && overlay->visible && !IsDragging() && ComponentArea(*overlay).HoldsStrictly(x, y);
}

CView* CanvasView() {
    return Host().canvas ? Host().canvas->GetView() : nullptr;
}

void RaiseCanvas() {
    if (CView* view = CanvasView()) {
        view->SetVisible(true);
        view->BringToFront();
    }
}

void LowerCanvas() {
    if (CView* view = CanvasView()) {
        view->SetVisible(false);
        view->SendToBack();
    }
}

void ShowOverlay() {
    OverlayHost& host = Host();
    if (!host.overlay || !host.canvas) return;
    host.overlay->Show(host.overlay);
    RaiseCanvas();
    host.canvas->SyncWithOverlay();
}

void HideComponent() {
    OverlayHost& host = Host();
    if (host.overlay && host.overlay->visible) host.overlay->Hide(host.overlay);
    LowerCanvas();
}

// The height of a caller's buffer, which only the caller knows.
constexpr size_t kUnknownHeight = gfx::Bitmap::kMaxSide;

// A rectangle of `width` x `height` pixels, cut to what lies inside both pictures.
struct Span {
    size_t fromX, fromY, toX, toY, width, height;
};

std::optional<Span> Clip(int64_t fromX, int64_t fromY, size_t fromWidth, size_t fromHeight, int64_t toX, int64_t toY,
                         size_t toWidth, size_t toHeight, size_t width, size_t height) {
    const int64_t skipX = std::max<int64_t>({0, -fromX, -toX});
    const int64_t skipY = std::max<int64_t>({0, -fromY, -toY});
    fromX += skipX, toX += skipX, fromY += skipY, toY += skipY;
    const int64_t columns =
        std::min<int64_t>({static_cast<int64_t>(width) - skipX, static_cast<int64_t>(fromWidth) - fromX,
                           static_cast<int64_t>(toWidth) - toX});
    const int64_t rows =
        std::min<int64_t>({static_cast<int64_t>(height) - skipY, static_cast<int64_t>(fromHeight) - fromY,
                           static_cast<int64_t>(toHeight) - toY});
    if (columns <= 0 || rows <= 0) return std::nullopt;
    return Span{static_cast<size_t>(fromX), static_cast<size_t>(fromY),   static_cast<size_t>(toX),
                static_cast<size_t>(toY),   static_cast<size_t>(columns), static_cast<size_t>(rows)};
}

void CopyRows(const Pixel* from, size_t fromPitch, Pixel* to, size_t toPitch, const Span& span) {
    for (size_t row = 0; row < span.height; ++row) {
        std::copy_n(from + (span.fromY + row) * fromPitch + span.fromX, span.width,
                    to + (span.toY + row) * toPitch + span.toX);
    }
}

void ShowPicture() {
    OverlayHost& host = Host();
    if (CView* view = CanvasView()) view->SetVisible(true);
    host.canvas->SyncWithOverlay(AsBytes(host.picture));
}

// The component's screen: its coordinates are the real screen's, and only its own area shows.
EFI_STATUS EFIAPI OverlayBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL*, Pixel* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation,
                             size_t sourceX, size_t sourceY, size_t destinationX, size_t destinationY, size_t width,
                             size_t height, size_t delta) {
    OverlayHost& host = Host();
    if (!host.overlay || !host.canvas || !host.canvas->GetContentView()) return EFI_NOT_FOUND;
    const Area area = ComponentArea(*host.overlay);
    const size_t pitch = delta != 0 ? delta / sizeof(Pixel) : width;
    const size_t pictureSize = area.width * area.height;
    const auto left = static_cast<int64_t>(area.left);
    const auto top = static_cast<int64_t>(area.top);

    switch (operation) {
    case EfiBltVideoToBltBuffer: {
        if (!buffer || host.picture.size() != pictureSize) return EFI_INVALID_PARAMETER;
        const auto span = Clip(static_cast<int64_t>(sourceX) - left, static_cast<int64_t>(sourceY) - top, area.width,
                               area.height, static_cast<int64_t>(destinationX), static_cast<int64_t>(destinationY),
                               pitch, kUnknownHeight, width, height);
        if (span) CopyRows(host.picture.data(), area.width, buffer, pitch, *span);
        return EFI_SUCCESS;
    }
    case EfiBltBufferToVideo: {
        if (!buffer) {
            LowerCanvas();
            return EFI_SUCCESS;
        }
        if (host.picture.size() != pictureSize) host.picture.assign(pictureSize, Pixel{});
        const auto span = Clip(static_cast<int64_t>(sourceX), static_cast<int64_t>(sourceY), pitch, kUnknownHeight,
                               static_cast<int64_t>(destinationX) - left, static_cast<int64_t>(destinationY) - top,
                               area.width, area.height, width, height);
        if (span) CopyRows(buffer, pitch, host.picture.data(), area.width, *span);
        ShowPicture();
        return EFI_SUCCESS;
    }
    default: return EFI_SUCCESS;
    }
}

EFI_STATUS EFIAPI QueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL*, uint32_t mode, size_t* size,
                            EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
    EFI_GRAPHICS_OUTPUT_PROTOCOL* display = Host().display;
    return display->QueryMode(display, mode, size, info);
}

EFI_STATUS EFIAPI SetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL*, uint32_t mode) {
    EFI_GRAPHICS_OUTPUT_PROTOCOL* display = Host().display;
    return display->SetMode(display, mode);
}

EFI_STATUS EFIAPI OverlayPointerState(PointerDriverProtocol*, int32_t* x, int32_t* y, int32_t* z) {
    OverlayHost& host = Host();
    if (!host.overlay) return EFI_SUCCESS;
    if (!host.overlay->visible) return EFI_UNSUPPORTED;
    int32_t realX = 0, realY = 0, realZ = 0;
    host.pointer->GetPosition(host.pointer, &realX, &realY, &realZ);
    const bool over = PointerIsOverComponent(realX, realY);
    if (x) *x = over ? realX : 0;
    if (y) *y = over ? realY : 0;
    if (z) *z = over ? realZ : 0;
    return over ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS EFIAPI OverlayPointerQuery(PointerDriverProtocol*, PointerState* state) {
    OverlayHost& host = Host();
    int32_t x = 0, y = 0, z = 0;
    host.pointer->GetPosition(host.pointer, &x, &y, &z);
    if (!PointerIsOverComponent(x, y)) {
        if (state) *state = PointerState::Released;
        return EFI_NOT_READY;
    }
    return host.pointer->GetState(host.pointer, state);
}

// Over the component the toolkit sees the pointer move with every button released, and the component gets it.
bool OverlayHitTest(gfx::Point at) {
    OverlayHost& host = Host();
    if (!host.overlay) return false;
    const bool over = PointerIsOverComponent(at.x, at.y);
    host.overlay->SetPointer(host.overlay, over ? &host.filteredPointer : nullptr);
    return over;
}

void DetachComponent() {
    OverlayHost& host = Host();
    if (!host.overlay) return;
    host.overlay->Hide(host.overlay);
    host.overlay->SetPointer(host.overlay, nullptr);
    host.overlay->SetGraphicsOutput(host.overlay, nullptr, 0);
    host.overlay->Stop(host.overlay);
    host.overlay = nullptr;
}

EFI_STATUS StartComponent() {
    OverlayHost& host = Host();
    auto* overlay = LocateProtocol<OverlayProtocol>();
    GuiPointerAdapter* adapter = CGuiState::GetInstance().GetPointerAdapter();
    host.display = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
    if (!overlay || !adapter || !host.display) return EFI_NOT_FOUND;

    host.pointer = &adapter->Driver();
    host.output = {QueryMode, SetMode, OverlayBlt, host.display->Mode};
    host.filteredPointer = *host.pointer;  // all its members, of which two look at the component first
    host.filteredPointer.GetPosition = OverlayPointerState;
    host.filteredPointer.GetState = OverlayPointerQuery;
    overlay->SetPointer(overlay, &host.filteredPointer);
    overlay->SetGraphicsOutput(overlay, &host.output, 1);
    if (EFI_ERROR(overlay->Start(overlay))) {
        overlay->SetGraphicsOutput(overlay, nullptr, 0);
        overlay->SetPointer(overlay, nullptr);
        return EFI_NOT_STARTED;
    }
    host.overlay = overlay;
    adapter->SetForeignArea(OverlayHitTest);
    // The component must not draw on a screen that has gone.
    AtSetupEnd([] {
        if (GuiPointerAdapter* pointer = CGuiState::GetInstance().GetPointerAdapter()) pointer->SetForeignArea({});
        DetachComponent();
    });
    return EFI_SUCCESS;
}

EFI_STATUS StartOverlay() {
    OverlayHost& host = Host();
    if (!host.overlay) RETURN_IF_ERROR(StartComponent());
    if (!host.canvas) {
        CView* root = CApplication::GetInstance().GetPageRoot();
        if (root) host.canvas = root->Add<COverlayCanvas>(*host.overlay);
        LowerCanvas();
    }
    if (!CanvasView()) {
        DetachComponent();
        return EFI_NOT_FOUND;
    }
    return EFI_SUCCESS;
}

// Puts the component away, or brings it back above the page.
EFI_STATUS ToggleOverlay() {
    RETURN_IF_ERROR(StartOverlay());
    OverlayHost& host = Host();
    if (host.overlay->visible) {
        HideComponent();
    } else {
        ShowOverlay();
    }
    return EFI_SUCCESS;
}

}  // namespace

void ShowOverlayForEdit(OverlayInputMode mode) {
    if (EFI_ERROR(StartOverlay())) return;
    OverlayHost& host = Host();
    host.overlay->SetInputMode(host.overlay, mode);
    if (!host.overlay->visible) {
        ShowOverlay();
        host.shownForEditing = true;
    }
    RaiseCanvas();
}

void HideOverlay() {
    OverlayHost& host = Host();
    if (!host.overlay) return;
    if (std::exchange(host.shownForEditing, false)) HideComponent();
    host.overlay->SetInputMode(host.overlay, OverlayInputMode::Off);
}

void PlaceOverlay(bool pageHidesIt) {
    OverlayHost& host = Host();
    if (!host.overlay || !host.canvas) return;
    if (host.suspended) {
        if (pageHidesIt) return;
        host.suspended = false;
        ToggleOverlay();
    } else if (host.overlay->visible) {
        if (pageHidesIt) {
            ToggleOverlay();
            host.suspended = true;
        } else {
            RaiseCanvas();
        }
    }
}

void DismissOverlay() {
    OverlayHost& host = Host();
    HideComponent();
    host.shownForEditing = false;
    host.suspended = false;
}

}  // namespace foyer
