#include "setupui/model/tool_tip.h"

#include <algorithm>

#include "engine/hii/strings.h"
#include "gui/application.h"
#include "gui/gui_state.h"
#include "gui/input/cursor.h"
#include "gui/text/tooltip.h"

namespace foyer {
namespace {

constexpr int kUsualWidth = 115;
constexpr int kUsualHeight = 25;
constexpr int kEdgeGap = 10;
// The room that a tip under the pointer needs to its right and below.
constexpr gfx::Point kRoom = {kUsualWidth, CCursor::kSize + kUsualHeight};

}  // namespace

void ShowToolTip(uint16_t token, TipFit fit) {
    const CApplication& application = CApplication::GetInstance();
    const gfx::Point pointer = CGuiState::GetInstance().GetPointerPosition();
    gfx::Point at = pointer + gfx::Point{0, CCursor::kSize};
    if (pointer.x + ScaleX(kRoom.x) >= application.GetScreenWidth() ||
        pointer.y + ScaleY(kRoom.y) >= application.GetScreenHeight()) {
        if (fit == TipFit::OnlyWhole) return HideToolTip();
        at.x = application.GetScreenWidth() - ScaleX(kUsualWidth + kEdgeGap);
    }
    ShowToolTip(token, at, kUsualWidth);
}

void ShowToolTip(uint16_t token, gfx::Point at, int width) {
    const CApplication& application = CApplication::GetInstance();
    CView* view = application.GetToolTip()->GetView();
    view->SetSize(ScaleX(width), ScaleY(kUsualHeight));
    application.GetToolTip()->SetText(OwnString(token));

    const int x = std::min(at.x, application.GetScreenWidth() - view->GetWidth() - kEdgeGap);
    // One that would run off the bottom goes above the pointer, where it shows whole.
    const bool fitsBelow = at.y + view->GetHeight() <= application.GetScreenHeight();
    view->SetPosition(std::max(x, 0), fitsBelow ? at.y : at.y - CCursor::kSize - view->GetHeight() - kEdgeGap);
    view->SetVisible(true);
    view->BringToFront();
    application.GetCursor()->GetView()->BringToFront();
}

void HideToolTip() {
    if (CToolTip* tip = CApplication::GetInstance().GetToolTip()) tip->GetView()->SetVisible(false);
}

}  // namespace foyer
