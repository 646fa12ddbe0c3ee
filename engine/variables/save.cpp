#include "engine/variables/save.h"

#include "engine/browser/callbacks.h"
#include "engine/forms/tables.h"
#include "engine/hooks.h"
#include "engine/options/deletion.h"
#include "engine/options/legacy_order.h"
#include "engine/platform.h"
#include "engine/ports.h"
#include "engine/questions/accessors.h"
#include "engine/questions/conditions.h"
#include "engine/questions/values.h"
#include "engine/variables/defaults.h"
#include "engine/variables/orders.h"
#include "foyer/setup_events.h"
#include "generated/strings.h"

namespace foyer {
namespace {

constexpr Confirmation kAskToLoadPrevious = {str::kLoadPreviousValues, str::kLoadPreviousValuesQuestion};
constexpr Confirmation kAskToExit = {str::kExitWithoutSaving, str::kExitWithoutSavingQuestion};
constexpr Confirmation kAskToSaveAndReset = {str::kSaveAndReset, str::kSaveAndResetQuestion};

// Loading defaults leaves the user's language, snapshot and drive passwords, and setup's own dialogs, as they are.
constexpr var::Range kWithoutDefaults[] = {
    {var::kLanguage},         {var::kUserDefaults},    {var::kDriveSecurity},
    {var::kDeleteBootOption}, {var::kAddBootOption},   {var::kLanguageCodes},
    {var::kBbsDeviceCount},   {var::kAddDriverOption}, {var::kDeleteDriverOption}};

struct SaveState {
    bool resetPending = false;
    bool savedWithReset = false;
} state;

bool Agreed(const std::optional<Confirmation>& confirmation) {
    return !confirmation || ConfirmWithUser(*confirmation);
}

// Some variables are locked, and some drivers refuse even their own values. That must not stand in the way of saving
// the rest, so a refusal counts only when the value is one that the user would lose.
bool WouldBeLost(VariableNumber number, Bytes value) {
    const Buffer stored = ReadVariableByIndex(number);
    if (!stored.empty() || IsUefiVariableRecord(number)) return !SameBytes(value, stored);
    return GetVariableRecord(number)->handle && !SameBytes(value, StandardDefaults().Get(number));
}

// Goes on after a failure, to store as much as can be.
EFI_STATUS SaveEveryVariable() {
    EFI_STATUS firstFailure = EFI_SUCCESS;
    for (VariableNumber number = 0; number < VariableCount(); ++number) {
        const EFI_STATUS status = SaveVariable(number);
        if (EFI_ERROR(status) && !EFI_ERROR(firstFailure)) firstFailure = status;
    }
    // A deleted option may go only once no stored order names it.
    return EFI_ERROR(firstFailure) ? firstFailure : CommitRemovedOptions();
}

void PublishBbsDeviceCount() {
    const BootOptionRecord* group = CurrentBbsGroup();
    if (group) WriteVariableCache(var::kBbsDeviceCount, 0, AsBytes(static_cast<uint16_t>(group->bbsDevices.size())));
}

// The language is stored as soon as it is chosen, so reloading alone does not take it back.
void RestoreStoredLanguage() {
    const Bytes language = EntryLanguageValue();
    if (language.empty() || SameBytes(language, CurrentCache().Get(var::kLanguage))) return;
    WriteVariableByIndex(var::kLanguage, language);
}

void CopyDefault(const ControlRecord& control, const VariableCache& defaults) {
    const VariableNumber number = control.variable;
    if (control.defaultFromExpression || var::IsAmong(number, kWithoutDefaults)) return;
    if (const VariableRecord* record = GetVariableRecord(number); record && record->IsPublishedFact()) return;
    const Bytes image = defaults.Get(number);
    const size_t offset = GetQuestionStorageOffset(control);
    const auto value = Slice(image, offset, GetQuestionStorageWidth(control.op));
    if (!value || value->empty()) return;

    if (number == var::kLegacyDevOrder) {
        if (const auto reordered = ReorderLegacyDevOrderImage(image)) CurrentCache().SetCopy(number, *reordered);
    } else if (var::IsConverted(number)) {
        CurrentCache().SetCopy(number, image);
    } else {
        CurrentCache().Write(number, offset, *value);
    }
}

void LoadDefault(const ControlRecord& control, const VariableCache& defaults) {
    // The default caches hold the passwords as they were when setup was entered.
    if (control.type == ControlType::Password && IsEnginePasswordQuestion(control)) return;
    if (control.interactive && NotifyQuestionCallback(control, QuestionAction::DefaultStandard) != EFI_UNSUPPORTED) {
        return;
    }
    CopyDefault(control, defaults);
}

}  // namespace

bool& ResetPending() {
    return state.resetPending;
}

bool& SavedWithReset() {
    return state.savedWithReset;
}

EFI_STATUS SaveVariable(VariableNumber number) {
    if (number == var::kBootOrder || number == var::kDriverOrder) return SaveOptionOrder(number);
    auto value = Buffer::CopyOf(CurrentCache().Get(number));
    if (!value || value->empty()) return value.Status();
    if (number == var::kLegacyDevOrder) {
        const EFI_STATUS status = SaveLegacyDevOrder(*value);
        CurrentCache().Set(number, *std::move(value));
        return status;
    }
    const EFI_STATUS status = WriteVariableByIndex(number, *value);
    return EFI_ERROR(status) && WouldBeLost(number, *value) ? status : EFI_SUCCESS;
}

EFI_STATUS SaveAllSettings() {
    if (ValidateSubmit()) return EFI_ABORTED;
    SignalProtocolNotify(kBeforeSaveGuid);
    if (const auto note = FindVarStoreF017Variable(); note && state.resetPending) {
        WriteVariableCache(*note, 0, AsBytes(uint16_t{1}));
    }
    const EFI_STATUS status = SaveEveryVariable();
    if (!EFI_ERROR(status)) KeepEntryLanguage();
    // What was stored has been stored, failure or not, and whoever waits for the save is told.
    HookAfterSaveChanges();
    SignalProtocolNotify(kAfterSaveGuid);
    // EFI_ABORTED tells the caller that the user has seen a message; a driver's own must not pass for that.
    return status == EFI_ABORTED ? EFI_DEVICE_ERROR : status;
}

bool SaveChanges(const std::optional<Confirmation>& confirmation) {
    if (!Agreed(confirmation)) return false;
    const PageRecord* shown = GetPageRecord(TextSetupPage().value_or(kNoPage));
    if (shown && ValidatePageConsistency(*shown)) return false;
    const EFI_STATUS status = SaveAllSettings();
    if (EFI_ERROR(status) && status != EFI_ABORTED) ReportSaveFailure(status);
    return !EFI_ERROR(status);
}

bool SaveAndReset() {
    if (!SaveChanges(kAskToSaveAndReset)) return false;
    state.savedWithReset = true;
    state.resetPending = true;
    return true;
}

void LoadPreviousValues(Ask ask) {
    if (ask == Ask::Yes && !ConfirmWithUser(kAskToLoadPrevious)) return;
    RestoreRemovedOptions();
    ReloadVariableCache(&StandardDefaults());
    RestoreStoredLanguage();
    HookAfterDiscardChanges();
    PublishBbsDeviceCount();
    if (!state.savedWithReset) state.resetPending = false;
    BroadcastQuestionCallbacks(QuestionAction::Retrieve);
    TextSetupValuesReplaced();
    SignalProtocolNotify(kPreviousValuesLoadedGuid);
}

void LoadDefaultValues(const VariableCache& defaults, const std::optional<Confirmation>& confirmation) {
    if (!Agreed(confirmation)) return;
    ForgetQuestionOldValue();
    for (const PageRecord& page : Tables().pages) {
        for (const ControlRecord& control : page.controls) LoadDefault(control, defaults);
    }
    SignalProtocolNotify(kDefaultsLoadedGuid);
    PublishBbsDeviceCount();
    state.resetPending = true;
    HookAfterLoadDefaults();
    TextSetupValuesReplaced();
}

bool ExitWithoutSaving() {
    if (!ConfirmWithUser(kAskToExit)) return false;
    LoadPreviousValues();
    state.savedWithReset = false;
    return true;
}

}  // namespace foyer
