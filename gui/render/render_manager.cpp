#include "gui/render/render_manager.h"

#include "gui/gui_state.h"
#include "gui/render/screen_buffer.h"

namespace foyer {

CRenderManager& CRenderManager::GetInstance() {
    static auto* const manager = new CRenderManager;
    return *manager;
}

CRenderManager::CRenderManager() {
    CGuiState::GetInstance().AddFrameListener(this, FrameKind::FullRepaint);
    CGuiState::GetInstance().AddFrameListener(this, FrameKind::PartialRepaint);
}

bool CRenderManager::Attach(CView* root, CView* cursorView, CView* tooltipView) {
    screen_ = gfx::Bitmap::Create(root->GetWidth(), root->GetHeight());
    if (!screen_) return false;
    root_ = root;
    cursorView_ = cursorView;
    tooltipView_ = tooltipView;
    screenBounds_ = screen_->Bounds();
    InvalidateAll(root);
    InvalidateScreen();
    return true;
}

void CRenderManager::Detach() {
    root_ = nullptr;
    screen_ = nullptr;
    screenBounds_ = {};
    dirty_.Clear();
}

void CRenderManager::InvalidateAll(CView* view) {
    view->MarkDirty();
    CGuiState::GetInstance().RequestFrame(FrameKind::FullRepaint);
}

void CRenderManager::InvalidateArea(const gfx::Rect& area) {
    dirty_.Add(area, screenBounds_);
    if (!dirty_.Areas().empty()) CGuiState::GetInstance().RequestFrame(FrameKind::PartialRepaint);
}

void CRenderManager::OnFrame(FrameKind kind) {
    if (!root_) return;
    if (kind == FrameKind::FullRepaint) root_->Update();
    if (kind == FrameKind::PartialRepaint) Present();
}

void CRenderManager::Present() {
    CScreenBuffer::GetInstance().Blit(compositor_.Compose(*root_, *screen_, dirty_.Areas()), *screen_);
    dirty_.Clear();
}

}  // namespace foyer
