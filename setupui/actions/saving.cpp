#include "setupui/actions/saving.h"

#include "engine/ports.h"
#include "engine/variables/save.h"
#include "gui/gui_state.h"
#include "setupui/actions/change_list.h"
#include "setupui/bridge/language.h"
#include "setupui/model/page_display.h"
#include "setupui/pages/boot_order.h"
#include "setupui/pages/favourite_list.h"
#include "setupui/pages/front_page.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/run_state.h"
#include "setupui/setup_entry.h"

namespace foyer {
namespace {

// A save without changes keeps the log of the last save that made some, in this run or an earlier one. The log is only
// a convenience: a store too full for it does not hold up a save that has succeeded.
void LogChanges() {
    const std::vector<std::u16string> changes = BuildChangeList(VariableSnapshot());
    if (!changes.empty()) StoreChangeLog(changes);
}

}  // namespace

// Every save, whichever key or box asked for it, takes the change log, the favourites, the layout and the simplified
// page's choices with the settings: the reset after it would lose whatever one road left out. A failed save stays.
bool SaveEverything() {
    ShowReturnPage();
    if (IsJyxPageShown()) {
        ApplyJyxPerformanceMode();
        ApplyPendingBootOrder();
    }

    // A no-submit condition has shown its own message.
    const EFI_STATUS status = SaveAllSettings();
    if (status == EFI_ABORTED || !CheckSaved(status)) return false;
    SavedWithReset() = true;
    RememberEntryLanguage();
    LogChanges();
    // Each is written whatever the other did. The first failure is reported, and setup stays open for another try.
    const EFI_STATUS favourites = SaveFavourites();
    const EFI_STATUS layout = SaveFrontPageOrder();
    return CheckSaved(EFI_ERROR(favourites) ? favourites : layout);
}

void SaveChangesAction() {
    if (!SaveEverything()) return;
    ResetPending() = true;
    CGuiState::GetInstance().QuitMainLoop();
}

bool CheckSaved(EFI_STATUS status) {
    if (EFI_ERROR(status)) ReportSaveFailure(status);
    return !EFI_ERROR(status);
}

}  // namespace foyer
