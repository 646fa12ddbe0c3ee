// Reads the forms that the platform's own drivers publish, which nobody here wrote, and logs all that it finds. Then it
// changes the question whose prompt the option "question" begins, and submits its page.
#include "base/firmware.h"
#include "base/text.h"
#include "board/log.h"
#include "engine/browser/action_request.h"
#include "engine/browser/callbacks.h"
#include "engine/expressions/evaluator.h"
#include "engine/forms/form_set.h"
#include "engine/forms/package_changes.h"
#include "engine/forms/parser.h"
#include "engine/forms/tables.h"
#include "engine/hii/protocols.h"
#include "engine/hii/strings.h"
#include "engine/languages.h"
#include "engine/lifecycle.h"
#include "engine/questions/accessors.h"
#include "engine/questions/conditions.h"
#include "engine/questions/options.h"
#include "engine/questions/values.h"
#include "engine/variables/defaults.h"
#include "foyer/main_form_set.h"

namespace foyer {
namespace {

using board::Log;

std::string TextOf(EFI_HII_HANDLE handle, uint16_t token) {
    return Narrow(LookupHiiString(handle, token));
}

void LogPackages() {
    for (const EFI_HII_HANDLE handle : ListPackageListHandles()) {
        const auto formSet = ExportFormsPackage(handle);
        if (formSet.Status() == EFI_NOT_FOUND) continue;
        if (!formSet) {
            Log("package status=%zx", formSet.Status());
            continue;
        }
        size_t controls = 0;
        for (const PageRecord& page : ParseForms(*formSet, handle)) controls += page.controls.size();
        Log("package status=0 board=%d accepted=%d forms=%zu controls=%zu pages=%td title=%s",
            formSet->id.guid == kMainFormSetGuid, HasAcceptedClass(*formSet), formSet->forms.size(), controls,
            std::ranges::count(Tables().pages, handle, &PageRecord::handle),
            TextOf(handle, formSet->Header().FormSetTitle).c_str());
    }
}

// The first fault among the conditions around the control.
EFI_STATUS ConditionStatus(const ControlRecord& control) {
    for (IfrOp op = control.op; op; op = op.Parent()) {
        if (IsCondition(op)) RETURN_IF_ERROR(EvaluateIfrExpression(op, control).Status());
    }
    return EFI_SUCCESS;
}

void LogQuestion(const ControlRecord& control) {
    const QuestionOptions options = GetQuestionOptions(control);
    std::string texts;
    for (const QuestionOption& option : options.items) texts += TextOf(options.handle, option.token) + "|";
    const bool hasValue = GetQuestionStorageWidth(control.op) != 0;
    Log("question type=%d value=%zx condition=%zx state=%d options=%.200s prompt=%s", static_cast<int>(control.type),
        hasValue ? ReadQuestionBytes(control).Status() : EFI_SUCCESS, ConditionStatus(control),
        static_cast<int>(QuestionConditionState(control)), texts.c_str(),
        TextOf(control.handle, control.promptToken).c_str());
}

void Run() {
    LogPackages();
    for (const PageRecord& page : Tables().pages) {
        if (page.handle == nullptr || FormSetOf(page).guid == kMainFormSetGuid) continue;
        for (const ControlRecord& control : page.controls) {
            if (IsQuestion(control.op)) LogQuestion(control);
        }
    }
    for (size_t n = 55; const VariableRecord* v = GetVariableRecord(n); ++n) Log("var %zu %s size %d efi %d cached %zu", n, Narrow(v->name).c_str(), v->size, v->efiVarStore, ReadVariableByIndex(n).size());
}

EFI_STATUS OpenForms(EFI_HANDLE image) {
    RETURN_IF_ERROR(LocateHiiProtocols());
    RegisterOwnStrings();
    RETURN_IF_ERROR(LoadSetupDataSection(image));
    LoadLanguageList();
    RETURN_IF_ERROR(BuildFormTables());
    BroadcastQuestionCallbacks(QuestionAction::FormOpen);
    RETURN_IF_ERROR(LoadDefaultCaches());
    RETURN_IF_ERROR(ReloadVariableCache(&StandardDefaults()));
    BroadcastQuestionCallbacks(QuestionAction::Retrieve);
    DrainFormNotifyQueue();
    return EFI_SUCCESS;
}

}  // namespace
}  // namespace foyer

extern "C" EFI_STATUS ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
    const EFI_STATUS status = foyer::OpenForms(image);
    if (!EFI_ERROR(status)) foyer::Run();
    foyer::board::Log("forms probe ended, status %zx", status);
    return EFI_SUCCESS;
}
