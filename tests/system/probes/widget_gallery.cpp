// Shows the sheets of the widget gallery in the driver's place, the next at each key.
#include "base/firmware.h"
#include "base/result.h"
#include "board/log.h"
#include "engine/console/graphics_screen.h"
#include "gui/application.h"
#include "gui/gui_state.h"
#include "tests/gui/widgets/gallery.h"

using namespace foyer;

// Goes through the gallery's sheets in order: each is shown, run until its animations have ended,
// logged by name and held until a key comes. After the last sheet's key the image returns.
extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    SetClosestVideoMode({kDesignWidth, kDesignHeight});
    CApplication& application = CApplication::GetInstance();
    RETURN_IF_ERROR(application.Start(*LocateConsoleGraphicsOutput(), nullptr));

    CGuiState& state = CGuiState::GetInstance();
    for (const auto& sheet : test::gallery::kSheets) {
        test::gallery::Show(sheet, application.GetPageRoot());
        do {
            state.RunMainPass();
        } while (CAnimationManager::GetInstance().IsRunning());
        // One more pass after the animations have stopped, so that the sheet is at rest when its
        // name is logged.
        state.RunMainPass();
        board::Log("gallery: %s", sheet.name);
        // No pass is run while waiting, so the picture stays as it was logged.
        while (!state.PollKey()) {
        }
    }
    return EFI_SUCCESS;
}
