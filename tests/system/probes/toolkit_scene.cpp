// Shows the toolkit's test scene in the driver's place, and logs the input that reaches it.
#include "base/protocol.h"
#include "board/log.h"
#include "engine/console/graphics_screen.h"
#include "gui/application.h"
#include "gui/gui_state.h"
#include "gui/input/pointer_adapter.h"
#include "gui/render/render_manager.h"
#include "gui/widgets/design_scale.h"
#include "tests/gui/scene.h"

namespace foyer::test {
namespace {

// Starts the toolkit on the console's display, builds the test scene inside a page of its own, and
// stays in the main loop. The page's control is an InputLog, so clicks, the third button and
// actions that reach the page are written to the log.
class InputLog final : public CControl {
public:
    using CControl::CControl;

    void Click(const PointerEvent& event) override { board::Log("scene: click %d,%d", event.x, event.y); }
    void ThirdButton(const PointerEvent&) override { board::Log("scene: third button"); }
    bool Command(UiActionCode action) override {
        board::Log("scene: action %u", static_cast<unsigned>(action));
        return true;
    }
};

EFI_STATUS ShowScene() {
    EFI_GRAPHICS_OUTPUT_PROTOCOL* display = LocateConsoleGraphicsOutput();
    // The mode is chosen before the application starts on the display, and the page below gets the
    // same design size.
    SetClosestVideoMode({kDesignWidth, kDesignHeight});
    CApplication& application = CApplication::GetInstance();
    RETURN_IF_ERROR(application.Start(*display, LocateProtocol<PointerDriverProtocol>()));

    CView* page = application.GetPageRoot()->Add<InputLog>()->GetView();
    page->SetSize(kDesignWidth, kDesignHeight);
    // Makes the page itself a target for the pointer, so that its control gets clicks to log.
    page->SetPointerTarget(true);
    CRenderManager::GetInstance().SetPageView(page);
    BuildScene(page);

    // One pass is run before the log line, so that "shown" is not logged ahead of the scene's
    // first pass.
    CGuiState::GetInstance().RunMainPass();
    board::Log("scene: shown");
    CGuiState::GetInstance().RunMainLoop();
    return EFI_SUCCESS;
}

}  // namespace
}  // namespace foyer::test

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    return foyer::test::ShowScene();
}
