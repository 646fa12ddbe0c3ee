#include "setupui/launch.h"

#include "engine/console/graphics_screen.h"
#include "engine/post_state.h"
#include "gui/application.h"
#include "gui/gui_state.h"
#include "gui/input/pointer_adapter.h"
#include "gui/render/render_manager.h"
#include "gui/render/screen_buffer.h"
#include "setupui/model/page_display.h"

namespace foyer {

void LendScreen(const std::function<void()>& launch) {
    const CApplication& application = CApplication::GetInstance();
    GuiPointerAdapter* pointer = CGuiState::GetInstance().GetPointerAdapter();

    CScreenBuffer& screen = CScreenBuffer::GetInstance();
    screen.SaveScreen();
    if (pointer) pointer->PointerOff();
    launch();
    if (pointer) pointer->PointerOn();

    SetClosestVideoMode(
        {static_cast<size_t>(application.GetScreenWidth()), static_cast<size_t>(application.GetScreenHeight())});
    // The picture as it was, until the pages are drawn again.
    screen.RestoreScreen();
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
