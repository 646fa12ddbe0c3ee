// Reads the forms that the platform's own drivers publish, which nobody here wrote, and logs all that it finds.
// Then it gives the iSCSI initiator a name, as a user would, and submits the page.
#include "base/firmware.h"
#include "base/text.h"
#include "board/log.h"
#include "driver/entry.h"
#include "engine/browser/action_request.h"
#include "engine/browser/callbacks.h"
#include "engine/expressions/evaluator.h"
#include "engine/forms/form_set.h"
#include "engine/forms/package_changes.h"
#include "engine/forms/parser.h"
#include "engine/forms/tables.h"
#include "engine/hii/config_routing.h"
#include "engine/hii/strings.h"
#include "engine/languages.h"
#include "engine/lifecycle.h"
#include "engine/questions/accessors.h"
#include "engine/questions/conditions.h"
#include "engine/questions/options.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "foyer/main_form_set.h"

namespace foyer {
namespace {

using board::Log;

// Opens the engine's forms, then compares what the firmware's HII database holds with what the
// engine made of it. LogPackages goes through the package lists and VisitQuestions through the
// questions in the engine's tables, leaving out the main form set. For each question the log gives
// its value's status, its conditions, options and prompt, and one question, found by its prompt,
// is also changed and submitted. Nothing is judged here: the findings are only in the log.
std::string TextOf(EFI_HII_HANDLE handle, uint16_t token) {
    return Narrow(LookupHiiString(handle, token));
}

void LogPackages() {
    for (const EFI_HII_HANDLE handle : ListPackageListHandles()) {
        const auto formSet = ExportFormsPackage(handle);
        // A package list without forms is passed over silently; any other failure to export gets a
        // line of its own.
        if (formSet.Status() == EFI_NOT_FOUND) continue;
        if (!formSet) {
            Log("package status=%zx", formSet.Status());
            continue;
        }
        size_t controls = 0;
        // The package is parsed afresh here, apart from the tables. A form set that parses but was
        // not taken into the tables therefore shows its controls beside pages=0.
        for (const PageRecord& page : ParseFormSetPackage(*formSet, handle)) controls += page.controls.size();
        Log("package status=0 board=%d accepted=%d forms=%zu controls=%zu pages=%td title=%s",
            formSet->id.guid == kMainFormSetGuid, HasAcceptedClass(*formSet), formSet->forms.size(), controls,
            std::ranges::count(Tables().pages, handle, &PageRecord::handle),
            TextOf(handle, formSet->Header().FormSetTitle).c_str());
    }
}

// The first fault among the conditions around the control.
EFI_STATUS ConditionStatus(const ControlRecord& control) {
    // Starts at the control's own op and goes outwards, so the innermost faulty condition is the
    // one reported. A condition that evaluates without error is no fault, whatever its result.
    for (IfrOp op = control.op; op; op = op.Parent()) {
        if (IsCondition(op)) RETURN_IF_ERROR(EvaluateIfrExpression(op, control).Status());
    }
    return EFI_SUCCESS;
}

// For a value that cannot be read, what its driver says when asked directly for the whole store.
EFI_STATUS ValueStatus(const ControlRecord& control) {
    // A control without storage has a width of 0 and counts as fine, as does a value that the
    // engine can read.
    if (GetQuestionStorageWidth(control.op) == 0 || ReadQuestionBytes(control)) return EFI_SUCCESS;
    const auto access = FindConfigAccess(control.handle);
    const auto request = GetVariableConfigHeader(control.variable);
    if (!access || !request) return EFI_ABORTED;
    const char16_t* progress = nullptr;
    char16_t* results = nullptr;
    const EFI_STATUS status = (*access)->ExtractConfig(*access, request->c_str(), &progress, &results);
    // EFI_ABORTED marks a driver that answers without error although the engine could not read the
    // value. It also stands, above, for a driver that cannot be asked.
    return EFI_ERROR(status) ? status : EFI_ABORTED;
}

void LogQuestion(const ControlRecord& control) {
    const QuestionOptions options = GetQuestionOptions(control);
    std::string texts;
    for (const QuestionOption& option : options.items) texts += TextOf(options.handle, option.token) + "|";
    // The option texts are joined with "|" and cut after 100 characters, which keeps a long list
    // from filling the line.
    Log("question type=%d value=%zx condition=%zx state=%d options=%.100s prompt=%s", static_cast<int>(control.type),
        ValueStatus(control), ConditionStatus(control), static_cast<int>(QuestionConditionState(control)),
        texts.c_str(), TextOf(control.handle, control.promptToken).c_str());
}

// The question's text as its driver gives it now.
std::string AskDriver(const ControlRecord& control) {
    // Asks for just this question's bytes and not through the cache, so a change that is only
    // cached does not show. A failed request gives an empty text.
    const size_t width = GetQuestionStorageWidth(control.op);
    return Narrow(
        Utf16In(ExtractVariableConfig(control.variable, GetQuestionStorageOffset(control), width).ValueOr({})));
}

void ChangeText(const ControlRecord& control, Bytes text) {
    // Has to be read before the submit, which may change what the driver answers.
    const std::string before = AskDriver(control);
    // The order matters: the old value is saved before the cache is overwritten, and the driver is
    // told once the cache holds the new text. The page is submitted even if the callback fails,
    // and both statuses are logged.
    SaveQuestionOldValue(control);
    WriteVariableCache(control.variable, GetQuestionStorageOffset(control), text);
    const EFI_STATUS callback = NotifyQuestionCallback(control, QuestionAction::Change);
    const EFI_STATUS submit = SubmitPage(control.page);
    Log("change callback=%zx submit=%zx before=%s after=%s", callback, submit, before.c_str(),
        AskDriver(control).c_str());
}

void VisitQuestions() {
    for (const PageRecord& page : Tables().pages) {
        // Records without a handle have no form set to look up, so they must be passed over before
        // FormSetOf is called.
        if (page.handle == nullptr || FormSetOf(page).guid == kMainFormSetGuid) continue;
        for (const ControlRecord& control : page.controls) {
            if (!IsQuestion(control.op)) continue;
            LogQuestion(control);
            // The match is on the displayed prompt, so it depends on the language in which the
            // strings are looked up.
            if (TextOf(control.handle, control.promptToken) == "iSCSI Initiator Name") {
                ChangeText(control, AsBytes(u"iqn.2030-06.test.foyer"));
            }
        }
    }
}

EFI_STATUS OpenForms(EFI_HANDLE image) {
    RETURN_IF_ERROR(SetupEngineEntry(image, &SystemTable()));
    LoadLanguageList();
    RETURN_IF_ERROR(LoadFormsAndValues());
    // Takes in form changes that are still queued, so that the tables are up to date before they
    // are compared with the packages.
    DrainFormNotifyQueue();
    return EFI_SUCCESS;
}

}  // namespace
}  // namespace foyer

extern "C" EFI_STATUS ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
    const EFI_STATUS status = foyer::OpenForms(image);
    // If opening failed, the tables cannot be relied on, so only the closing line is logged.
    if (!EFI_ERROR(status)) {
        foyer::LogPackages();
        foyer::VisitQuestions();
    }
    foyer::board::Log("forms probe ended, status %zx", status);
    return EFI_SUCCESS;
}
