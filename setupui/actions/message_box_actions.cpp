#include "setupui/actions/message_box_actions.h"

#include "boot/options/launch.h"
#include "engine/hooks.h"
#include "engine/variables/save.h"
#include "engine/variables/user_defaults.h"
#include "generated/strings.h"
#include "gui/gui_state.h"
#include "hwmon/performance_mode.h"
#include "setupui/actions/saving.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/advanced/form_navigation.h"
#include "setupui/bridge/language.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/dialogs/password_dialog.h"
#include "setupui/launch.h"
#include "setupui/model/page_display.h"
#include "setupui/pages/boot_order.h"
#include "setupui/pages/boot_pages.h"
#include "setupui/pages/front_page.h"
#include "setupui/pages/simplified_page.h"

namespace foyer {
namespace {

constexpr EFI_GUID kShellFileGuid = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

void EndSetup() {
    CGuiState::GetInstance().QuitMainLoop();
}

// After values have changed behind the widgets' back. The lists of the current form may have changed with them.
void ShowReloadedPages() {
    ReloadPageModels();
    ShowReturnPage();
    if (IsAdvancedViewShown()) ShowCurrentForm();
}

// A reset that an earlier save needs stays pending. A dragged boot order is one of the changes, and goes with them.
void DiscardChanges() {
    DiscardPendingBootOrder();
    LoadPreviousValues();
    AdoptCachedLanguage();
}

void ExitAndDiscard() {
    DiscardChanges();
    SavedWithReset() = false;
    EndSetup();
}

// The saved-during-setup mark stays: a second discard in the same run must not drop the reset that the save needs.
void DiscardAndLeaveForm() {
    DiscardChanges();
    RestoreEntryLanguage();
    ReloadPageModels();
    ShowFrontPage();
}

void ResetAndDiscard() {
    ResetPending() = true;
    SavedWithReset() = false;
    EndSetup();
}

void LoadOptimizedDefaults() {
    ShowReturnPage();
    HookLoadDefaults(StandardDefaults(), std::nullopt);
    RememberOcSettings();
    if (IsJyxPageShown()) {
        DiscardPendingBootOrder();
        ReloadJyxPage();
    }
    ShowReloadedPages();
}

// A store that failed is reported: the user must not count on defaults that are not there.
void KeepUserDefaults() {
    ShowReturnPage();
    if (CheckSaved(SaveUserDefaults())) RememberEntryLanguage();
}

void LoadUserDefaults() {
    const EFI_STATUS status = RestoreUserDefaults();
    AdoptCachedLanguage();
    ShowReloadedPages();
    if (!EFI_ERROR(status)) return;
    MessageBoxTokens(str::kError, status == EFI_NOT_FOUND ? str::kNoUserDefaults : str::kUserDefaultsDamaged);
}

// An order that the store refused is reported, and its list stays open, so the old order is not taken for the new.
void SaveBootOrder() {
    if (CheckSaved(StorePendingBootOrder())) {
        ShowFrontPage();
    } else {
        ShowBootPriorityPage();
    }
}

void LaunchShell() {
    LaunchFromSetup([] {
        if (EFI_ERROR(BootFirmwareVolumeFile(kShellFileGuid))) BootFilePathOnAnyMedia(kRemovableMediaFile);
    });
}

}  // namespace

void MessageBoxYes(MessageBoxAction action) {
    switch (action) {
    case MessageBoxAction::SaveAndExit:
        if (SaveEverything()) EndSetup();
        break;
    case MessageBoxAction::SaveAndReset: SaveChangesAction(); break;
    case MessageBoxAction::Save: SaveEverything(); break;
    case MessageBoxAction::ExitWithoutSaving: ExitAndDiscard(); break;
    case MessageBoxAction::ResetWithoutSaving: ResetAndDiscard(); break;
    case MessageBoxAction::DiscardAndLeaveForm: DiscardAndLeaveForm(); break;
    case MessageBoxAction::LoadPreviousValues:
        DiscardChanges();
        ShowReloadedPages();
        break;
    case MessageBoxAction::LoadOptimizedDefaults: LoadOptimizedDefaults(); break;
    case MessageBoxAction::SaveUserDefaults: KeepUserDefaults(); break;
    case MessageBoxAction::RestoreUserDefaults: LoadUserDefaults(); break;
    case MessageBoxAction::SaveBootOrder: SaveBootOrder(); break;
    case MessageBoxAction::ClearPassword:
        ClearDialogPassword();
        ShowReloadedPages();
        break;
    case MessageBoxAction::RetryPassword: ReopenPasswordDialog(); break;
    case MessageBoxAction::Notice:
    case MessageBoxAction::EmptyList: ShowReturnPage(); break;
    case MessageBoxAction::LeaveBootOverride: ShowFrontPage(); break;
    case MessageBoxAction::LaunchShell: LaunchShell(); break;
    }
}

void MessageBoxNo(MessageBoxAction action) {
    switch (action) {
    case MessageBoxAction::SaveBootOrder: ShowBootPriorityPage(); break;
    case MessageBoxAction::LeaveBootOverride: FrontPageBootOverride(); break;
    case MessageBoxAction::ClearPassword: ReopenPasswordDialog(); break;
    case MessageBoxAction::LaunchShell: ShowFrontPage(); break;
    default: ShowReturnPage();
    }
}

}  // namespace foyer
