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

struct ChangeLogState {
    bool written = false;
};

// A save without changes keeps the log of an earlier run, but not one of this run, whose changes it has just undone.
// The log is only a convenience: a store too full for it does not hold up a save that has succeeded.
void LogChanges() {
    const std::vector<std::u16string> changes = BuildChangeList(VariableSnapshot());
    bool& written = RunState<ChangeLogState>().written;
    if (changes.empty() && !written) return;
    if (!EFI_ERROR(StoreChangeLog(changes))) written = true;
}

}  // namespace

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
