#include "engine/browser/action_request.h"

#include <map>
#include <set>

#include "engine/forms/tables.h"
#include "engine/ports.h"
#include "engine/questions/accessors.h"
#include "engine/variables/save.h"

namespace foyer {
namespace {

bool resetRequested = false;

struct Field {
    size_t offset;
    size_t width;
};

// By variable, so that each driver sees one write with all of its questions and no state in between.
using PageFields = std::map<VariableNumber, std::vector<Field>>;

// The storage of the questions on the page and on every page that it leads to.
Result<PageFields> CollectFields(uint16_t first) {
    if (!Tables().built) return Error(EFI_NOT_READY);
    if (!GetPageRecord(first)) return Error(EFI_INVALID_PARAMETER);
    if (!GetPageRecord(first)->handle) return Error(EFI_NOT_FOUND);

    PageFields fields;
    std::set<uint16_t> seen = {first};
    for (std::vector<uint16_t> waiting = {first}; !waiting.empty();) {
        const PageRecord* page = GetPageRecord(waiting.back());
        waiting.pop_back();
        if (!page || !page->handle) continue;
        for (const ControlRecord& control : page->controls) {
            if (control.destination != kNoPage && seen.insert(control.destination).second) {
                waiting.push_back(control.destination);
            }
            const size_t width = GetQuestionStorageWidth(control.op);
            if (width != 0) fields[control.variable].push_back({GetQuestionStorageOffset(control), width});
        }
    }
    return fields;
}

EFI_STATUS SubmitFields(VariableNumber number, const std::vector<Field>& fields) {
    // A converted variable is cached in another form than it is stored in, so its questions' bytes cannot be merged.
    if (var::IsConverted(number)) return SaveVariable(number);
    Buffer stored = ReadVariableByIndex(number);
    // With nothing stored to merge into, the cached value goes whole, as a save would store it, and a write that
    // fails is the caller's to report.
    if (stored.empty()) return SaveVariable(number);
    for (const auto [offset, width] : fields) {
        if (offset + width > stored.size()) RETURN_IF_ERROR(stored.Resize(offset + width));
        RETURN_IF_ERROR(ReadVariableCache(number, offset, MutableBytes(stored).subspan(offset, width)));
    }
    return StoreVariable(number, stored);
}

EFI_STATUS DiscardFields(VariableNumber number, const std::vector<Field>& fields) {
    // Nor can they be taken back one by one: the whole variable is read again, in its cached form.
    if (var::IsConverted(number)) {
        RefreshCachedVariable(number);
        return EFI_SUCCESS;
    }
    Buffer stored = ReadVariableByIndex(number);
    if (stored.empty()) return EFI_SUCCESS;
    for (const auto [offset, width] : fields) {
        if (offset + width > stored.size()) RETURN_IF_ERROR(stored.Resize(offset + width));
        RETURN_IF_ERROR(CurrentCache().Write(number, offset, Bytes(stored).subspan(offset, width)));
    }
    return EFI_SUCCESS;
}

// Goes on after a failure, and returns the first.
EFI_STATUS ForEachVariable(uint16_t page, EFI_STATUS (*action)(VariableNumber, const std::vector<Field>&)) {
    const auto variables = CollectFields(page);
    RETURN_IF_ERROR(variables.Status());
    EFI_STATUS firstFailure = EFI_SUCCESS;
    for (const auto& [number, fields] : *variables) {
        const EFI_STATUS status = action(number, fields);
        if (EFI_ERROR(status) && !EFI_ERROR(firstFailure)) firstFailure = status;
    }
    return firstFailure;
}

// A driver may ask at any callback, also while no form is on the screen.
bool IsFormShown() {
    const PageRecord* page = GetPageRecord(ShownEnginePage());
    return page && page->handle;
}

EFI_STATUS SubmitShownForm() {
    const EFI_STATUS status = IsFormShown() ? SubmitPage(ShownEnginePage()) : EFI_SUCCESS;
    if (EFI_ERROR(status)) ReportSaveFailure(status);
    return status;
}

EFI_STATUS DiscardShownForm() {
    return IsFormShown() ? DiscardPage(ShownEnginePage()) : EFI_SUCCESS;
}

// A form whose changes could not be submitted or taken back stays open, and the driver is told why.
EFI_STATUS ExitFormAfter(EFI_STATUS status) {
    if (!EFI_ERROR(status)) ExitCurrentForm();
    return status;
}

}  // namespace

EFI_STATUS ApplyActionRequest(EFI_BROWSER_ACTION_REQUEST request) {
    switch (request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET:
        resetRequested = true;
        ConfirmResetWithoutSaving();
        break;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT: ConfirmSaveAndExit(); break;
    case EFI_BROWSER_ACTION_REQUEST_EXIT: ConfirmExitWithoutSaving(); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT: return ExitFormAfter(SubmitShownForm());
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT: return ExitFormAfter(DiscardShownForm());
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY: return SubmitShownForm();
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD: return DiscardShownForm();
    default: break;
    }
    return EFI_SUCCESS;
}

EFI_STATUS SubmitPage(uint16_t page) {
    return ForEachVariable(page, SubmitFields);
}

EFI_STATUS DiscardPage(uint16_t page) {
    return ForEachVariable(page, DiscardFields);
}

bool TakeResetRequest() {
    return std::exchange(resetRequested, false);
}

}  // namespace foyer
