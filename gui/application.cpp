#include "gui/application.h"

#include "base/protocol.h"
#include "foyer/image_provider.h"
#include "gui/gui_state.h"
#include "gui/input/cursor.h"
#include "gui/input/pointer_adapter.h"
#include "gui/input/pointer_dispatcher.h"
#include "gui/render/render_manager.h"
#include "gui/render/screen_buffer.h"
#include "gui/text/font_table.h"
#include "gui/text/tooltip.h"

namespace foyer {

CApplication& CApplication::GetInstance() {
    static auto* const application = new CApplication;
    return *application;
}

EFI_STATUS CApplication::Start(EFI_GRAPHICS_OUTPUT_PROTOCOL& display, PointerDriverProtocol* pointer) {
    if (IsStarted()) return EFI_ALREADY_STARTED;
    CScreenBuffer& screen = CScreenBuffer::GetInstance();
    screen.Attach(display);
    width_ = screen.GetWidth();
    height_ = screen.GetHeight();
    SetDesignScale(width_, height_);

    CGuiState& state = CGuiState::GetInstance();
    state.OpenKeyboard();
    if (pointer) state.SetPointerAdapter(std::make_unique<GuiPointerAdapter>(*pointer, width_, height_));
    if (auto* images = LocateProtocol<ImageProviderProtocol>()) images->OpenPackage(&kImagePackageGuid);
    LoadSetupFonts();

    CreateViews();
    if (!CRenderManager::GetInstance().Attach(screenRoot_.Get(), cursor_->GetView(), tooltip_->GetView())) {
        Stop();
        return EFI_OUT_OF_RESOURCES;
    }
    CPointerDispatcher::GetInstance().SetRoot(pageRoot_);
    return EFI_SUCCESS;
}

void CApplication::CreateViews() {
    screenRoot_ = MakeRef<CView>();
    screenRoot_->SetSize(width_, height_);
    screenRoot_->SetForegroundColour(gfx::kBlack);
    // With a component of its own, the page root is where the pages' notifications end.
    pageRoot_ = screenRoot_->Add<CControl>()->GetView();
    pageRoot_->SetSize(width_, height_);
    tooltip_ = screenRoot_->Add<CToolTip>();
    cursor_ = screenRoot_->Add<CCursor>();
    cursor_->GetView()->SetPosition(width_ / 2, height_ / 2);
}

void CApplication::Stop() {
    if (!IsStarted()) return;
    CGuiState& state = CGuiState::GetInstance();
    CRenderManager::GetInstance().Detach();
    pageRoot_ = nullptr;
    cursor_ = nullptr;
    tooltip_ = nullptr;
    screenRoot_ = nullptr;
    state.ClearFocusGroups();

    UnloadSetupFonts();
    if (auto* images = LocateProtocol<ImageProviderProtocol>()) images->ClosePackage(&kImagePackageGuid);
    CScreenBuffer::GetInstance().ClearToBlack();
    if (const GuiPointerAdapter* adapter = state.GetPointerAdapter()) adapter->Driver().Stop(&adapter->Driver());
    state.SetPointerAdapter(nullptr);
}

}  // namespace foyer
