// The driver on a board whose hand-shake is the text boot popup, which the driver's own hand-shake never shows.
#include "boot/options/discovery.h"
#include "boot/post/post_manager.h"
#include "driver/entry.h"
#include "engine/hooks.h"
#include "engine/languages.h"
#include "engine/post_state.h"

namespace foyer {
namespace {

EFI_STATUS EFIAPI ChooseAndBoot() {
    DiscoverBootOptions();
    LoadLanguageList();
    Post().state = PostState::OptionsKnown;  // as the hand-shake leaves it, or the menu would not open
    HookBootPopupMenu();                     // it makes its own list of the entries
    HookBootPopupSelection();
    return EFI_SUCCESS;
}

}  // namespace
}  // namespace foyer

extern "C" EFI_STATUS ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
    const EFI_STATUS status = foyer::SetupEngineEntry(image, system);
    foyer::PostManager().BootFlowHandshake = foyer::ChooseAndBoot;
    return status;
}
