#include "setupui/actions/quick_actions.h"

#include "engine/ports.h"
#include "generated/strings.h"
#include "setupui/dialogs/change_log.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/ports.h"

namespace foyer {
namespace {

void ConfirmSaveSetupValues() {
    ShowMessageBox({str::kSaveSetupValues, str::kSaveConfigurationQuestion}, MessageBoxAction::Save);
}

void ConfirmSaveUserDefaults() {
    ShowMessageBox({str::kSaveUserDefaults, str::kSaveConfigurationQuestion}, MessageBoxAction::SaveUserDefaults);
}

void ConfirmRestoreUserDefaults() {
    ShowMessageBox({str::kRestoreUserDefaults, str::kRestoreUserDefaultsQuestion},
                   MessageBoxAction::RestoreUserDefaults);
}

struct QuickActionRow {
    QuickAction action;
    void (*handler)();
};

constexpr QuickActionRow kQuickActionTable[] = {
    {QuickAction::FirmwareUpdate, [] { OpenFlashUpdatePage(); }},
    {QuickAction::SaveAndExit, ConfirmSaveAndExit},
    {QuickAction::ExitWithoutSaving, ConfirmExitWithoutSaving},
    {QuickAction::ReviewAndSave, OpenSaveReview},
    {QuickAction::ResetWithoutSaving, ConfirmResetWithoutSaving},
    {QuickAction::Save, ConfirmSaveSetupValues},
    {QuickAction::LoadPreviousValues, ConfirmLoadPreviousValues},
    {QuickAction::LoadOptimizedDefaults, ConfirmLoadOptimizedDefaults},
    {QuickAction::SaveUserDefaults, ConfirmSaveUserDefaults},
    {QuickAction::RestoreUserDefaults, ConfirmRestoreUserDefaults},
};

}  // namespace

void RunQuickAction(QuickAction action) {
    for (const QuickActionRow& row : kQuickActionTable) {
        if (row.action == action) row.handler();
    }
}

void ConfirmSaveAndExit() {
    ShowMessageBox({str::kSaveAndExit, str::kSaveAndExitQuestion}, MessageBoxAction::SaveAndExit);
}

void ConfirmExitWithoutSaving() {
    ShowMessageBox({str::kExitWithoutSaving, str::kExitWithoutSavingQuestion}, MessageBoxAction::ExitWithoutSaving);
}

void ConfirmResetWithoutSaving() {
    ShowMessageBox({str::kResetWithoutSaving, str::kResetWithoutSavingQuestion}, MessageBoxAction::ResetWithoutSaving);
}

void ConfirmLoadPreviousValues() {
    ShowMessageBox({str::kLoadPreviousValues, str::kLoadPreviousValuesQuestion}, MessageBoxAction::LoadPreviousValues);
}

void ConfirmLoadOptimizedDefaults() {
    ShowMessageBox({str::kLoadOptimizedDefaults, str::kLoadOptimizedDefaultsQuestion},
                   MessageBoxAction::LoadOptimizedDefaults);
}

}  // namespace foyer
