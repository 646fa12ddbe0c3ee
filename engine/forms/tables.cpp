/*
 * Keeps the mapped setup section, the forms decoded from it on demand and the live tables in one
 * static state, and answers lookups over those tables. MapFormTables() replaces the section, then
 * FreeFormTables() copies its pages, variables and page ids into the tables, so the section stays
 * behind as the copy to return to. FindQuestion() and the searches for a page by form set accept
 * only pages that have a package list.
 */
#include "engine/forms/tables.h"

#include "engine/forms/form_set_list.h"
#include "engine/forms/package_changes.h"
#include "engine/forms/refresh_groups.h"
#include "engine/forms/setup_section.h"
#include "generated/strings.h"

namespace foyer {
namespace {

// The section's forms, from their bytes the first time that they are asked for.
struct StoredFormsState {
    // Held only until the first read, whether that succeeds or fails.
    std::vector<uint8_t> bytes;
    std::optional<EFI_STATUS> status;  // none until they are read
    SectionForms forms;
    size_t reads = 0;
};

struct TableState {
    SetupSection section;
    StoredFormsState stored;
    FormTables tables;
    uint16_t addedFormSetParent = kRootPage;
    // Survives FreeFormTables() and UnmapFormTables(); only SetFormSetFilter() changes it.
    std::optional<FormSetFilter> filter;
};

TableState& State() {
    static TableState state;
    return state;
}

// Gives the first match in page order. A page with a null handle is passed over before the
// predicate sees it.
template <typename Predicate>
PageRecord* FindLivePage(Predicate matches) {
    for (PageRecord& page : Tables().pages) {
        if (page.handle != nullptr && matches(page)) return &page;
    }
    return nullptr;
}

}  // namespace

FormTables& Tables() {
    return State().tables;
}

const SetupSection& Section() {
    return State().section;
}

// An error is remembered like a success, so a damaged section is not parsed again: later calls
// return the same status and the forms stay empty.
EFI_STATUS ReadSectionForms() {
    StoredFormsState& stored = State().stored;
    if (stored.status) return *stored.status;
    ++stored.reads;
    auto forms = ParseSectionForms(stored.bytes, Section());
    stored.status = forms.Status();
    if (forms) stored.forms = std::move(*forms);
    stored.bytes = {};
    return *stored.status;
}

const SectionForms& StoredForms() {
    ReadSectionForms();
    return State().stored.forms;
}

size_t SectionFormsReads() {
    return State().stored.reads;
}

// Relies on ParseSetupSection() having refused any section whose indices lead nowhere, so pageId
// is not checked again.
bool IsSectionFormSet(const EFI_GUID& guid) {
    return std::ranges::any_of(Section().pages, [&](const PageRecord& page) {
        return page.number != kRootPage && Section().pageIds[page.pageId].guid == guid;
    });
}

// A section that fails to parse returns before anything is changed, so the earlier one and its
// tables stay in use.
EFI_STATUS MapFormTables(Bytes section) {
    auto parsed = ParseSetupSection(section);
    RETURN_IF_ERROR(parsed.Status());
    State().section = std::move(*parsed);
    // Replacing the whole struct also drops the old status, forms and read count. Were the status
    // kept, ReadSectionForms() would give the old result for the new bytes.
    State().stored = {.bytes = {section.begin(), section.end()}};
    // The section's builder need not know the driver's strings.
    State().section.layout.titleToken = str::kSetupTitle;
    State().section.layout.subtitleToken = str::kVersionLine;
    // Has to follow the assignment of the new section, from which it refills the tables.
    FreeFormTables();
    return EFI_SUCCESS;
}

void FreeFormTables() {
    UnregisterFormPackageNotify();
    CloseRefreshGroups();
    FormSets().clear();

    FormTables& tables = Tables();
    tables.built = false;
    tables.variables.assign(Section().variables.begin(), Section().variables.end());
    tables.pageIds.assign(Section().pageIds.begin(), Section().pageIds.end());
    tables.pages.assign(Section().pages.begin(), Section().pages.end());
    // Page numbers do not outlive a build.
    State().addedFormSetParent = kRootPage;
}

// The tables are emptied last, because FreeFormTables() has just filled them from the section
// again.
void UnmapFormTables() {
    FreeFormTables();
    State().section = {};
    State().stored = {};
    Tables() = {};
}

PageRecord* GetPageRecord(size_t number) {
    return number < Tables().pages.size() ? &Tables().pages[number] : nullptr;
}

VariableRecord* GetVariableRecord(size_t number) {
    return number < Tables().variables.size() ? &Tables().variables[number] : nullptr;
}

const PageIdRecord& FormSetOf(const PageRecord& page) {
    // Static, since a reference to it is returned.
    static constexpr PageIdRecord kNone{};
    return page.pageId < Tables().pageIds.size() ? Tables().pageIds[page.pageId] : kNone;
}

PageRecord* FindPageByFormId(const EFI_GUID& formSet, uint16_t formId) {
    return FindLivePage(
        [&](const PageRecord& page) { return page.formId == formId && FormSetOf(page).guid == formSet; });
}

PageRecord* FindPageByFormSetGuid(const EFI_GUID& formSet) {
    return FindLivePage([&](const PageRecord& page) { return FormSetOf(page).guid == formSet; });
}

std::optional<size_t> FindControlIndexByQuestionId(uint16_t page, uint16_t questionId) {
    const PageRecord* record = GetPageRecord(page);
    if (record == nullptr) return std::nullopt;
    const auto control = std::ranges::find_if(record->controls, [&](const ControlRecord& candidate) {
        return candidate.questionId == questionId && IsQuestion(candidate.op);
    });
    if (control == record->controls.end()) return std::nullopt;
    return control - record->controls.begin();
}

ControlRecord* FindQuestion(uint16_t page, uint16_t questionId) {
    PageRecord* home = GetPageRecord(page);
    // With a null handle, the loop below would take all pages without a package list for one form
    // set.
    if (home == nullptr || home->handle == nullptr) return nullptr;
    if (const auto index = FindControlIndexByQuestionId(page, questionId)) return &home->controls[*index];
    for (PageRecord& other : Tables().pages) {
        if (other.handle != home->handle || &other == home) continue;
        // The index is found by number but applied to this page, so a page's number must equal its
        // position in the deque.
        if (const auto index = FindControlIndexByQuestionId(other.number, questionId)) return &other.controls[*index];
    }
    return nullptr;
}

// A VarStoreId has meaning only within its package list. If two drivers both declare id 1, the
// control's handle decides which record is meant.
std::optional<uint32_t> FindVariableByVarStoreId(uint16_t varStoreId, const ControlRecord& control) {
    const auto& variables = Tables().variables;
    const auto variable = std::ranges::find_if(variables, [&](const VariableRecord& candidate) {
        return candidate.handle == control.handle && candidate.varStoreId == varStoreId;
    });
    if (variable == variables.end()) return std::nullopt;
    return variable - variables.begin();
}

std::optional<PageIdRecord> GetFormSetClass(EFI_HII_HANDLE handle) {
    const FormSetEntry* entry = FindFormSet(handle);
    if (entry == nullptr) return std::nullopt;
    return entry->formSet.id;
}

const StoredLayout& SetupLayout() {
    return Section().layout;
}

uint16_t AddedFormSetParent() {
    return State().addedFormSetParent;
}

void SetAddedFormSetParent(uint16_t page) {
    State().addedFormSetParent = page;
}

void SetFormSetFilter(std::optional<FormSetFilter> filter) {
    State().filter = std::move(filter);
}

const std::optional<FormSetFilter>& CurrentFormSetFilter() {
    return State().filter;
}

}  // namespace foyer
