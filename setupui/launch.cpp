#include "setupui/launch.h"

#include "engine/console/graphics_screen.h"
#include "engine/post_state.h"
#include "gui/application.h"
#include "gui/gui_state.h"
#include "gui/input/pointer_adapter.h"
#include "gui/render/render_manager.h"
#include "setupui/model/page_display.h"

namespace foyer {

void LendScreen(const std::function<void()>& launch) {
    const CApplication& application = CApplication::GetInstance();
    GuiPointerAdapter* pointer = CGuiState::GetInstance().GetPointerAdapter();

    if (pointer) pointer->PointerOff();
    launch();
    if (pointer) pointer->PointerOn();

    SetClosestVideoMode(
        {static_cast<size_t>(application.GetScreenWidth()), static_cast<size_t>(application.GetScreenHeight())});
    CRenderManager::GetInstance().InvalidateScreen();
}

bool LaunchFromSetup(const std::function<void()>& launch) {
    if (Post().stayInSetup) return false;
    LendScreen(launch);
    ReloadPageModels();
    ShowReturnPage();
    return true;
}

}  // namespace foyer
