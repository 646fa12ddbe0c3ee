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

}  // namespace

void ShowToolTip(uint16_t token) {
    ShowToolTip(token, CGuiState::GetInstance().GetPointerPosition() + gfx::Point{0, CCursor::kSize}, kUsualWidth);
}

void ShowToolTip(uint16_t token, gfx::Point at, int width) {
    const CApplication& application = CApplication::GetInstance();
    CView* view = application.GetToolTip()->GetView();
    view->SetSize(ScaleX(width), ScaleY(kUsualHeight));
    application.GetToolTip()->SetText(OwnString(token));

    const int x = std::min(at.x, application.GetScreenWidth() - view->GetWidth() - kEdgeGap);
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
