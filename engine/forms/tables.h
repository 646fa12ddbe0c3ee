// The form tables: the engine's whole picture of the forms that it can show.
//
//     for (PageRecord& page : Tables().pages)
//         for (ControlRecord& control : page.controls) ...
//
// A record keeps its address and its number while form sets come and go, until the next BuildFormTables() or
// FreeFormTables(). Only those two and DrainFormNotifyQueue() add records, so a loop may call drivers back. The tables
// are built in place, so there are no build buffers to join after a build or to split before a form set is added.
#pragma once

#include <string_view>

#include "engine/forms/records.h"

namespace foyer {

struct FormTables {
    std::deque<PageRecord> pages;  // before a build, the section's pages without their controls
    std::deque<VariableRecord> variables;
    std::deque<PageIdRecord> pageIds;
    bool built = false;
};

FormTables& Tables();

// Checks and decodes the setup-data section, given without its GUID, and makes its tables the current ones. It keeps a
// copy of the bytes for the forms, which wait for the first build. EFI_VOLUME_CORRUPTED if an offset, a count or an
// index leads nowhere.
EFI_STATUS MapFormTables(Bytes section);

// Merges the section with the form sets of the HII database, and starts to queue package changes. A form set that is
// damaged is left out; a section whose forms are gives EFI_VOLUME_CORRUPTED. Any earlier build is freed first.
EFI_STATUS BuildFormTables();

// Returns to the section's tables, ends the package notifications and closes the refresh events.
void FreeFormTables();

// Lets go of the section and of every table, for an image that is about to be unloaded.
void UnmapFormTables();

// Null if there is no such record.
PageRecord* GetPageRecord(size_t number);
VariableRecord* GetVariableRecord(size_t number);

const PageIdRecord& FormSetOf(const PageRecord& page);

// The first page with a package list that matches.
PageRecord* FindPageByFormId(const EFI_GUID& formSet, uint16_t formId);
PageRecord* FindPageByFormSetGuid(const EFI_GUID& formSet);

// A question of the page or, failing that, of any other page of its form set.
ControlRecord* FindQuestion(uint16_t page, uint16_t questionId);
std::optional<size_t> FindControlIndexByQuestionId(uint16_t page, uint16_t questionId);

std::optional<uint32_t> FindVariableByVarStoreId(uint16_t varStoreId, const ControlRecord& control);

// The identity, class and subclass included, of the form set in a package list.
std::optional<PageIdRecord> GetFormSetClass(EFI_HII_HANDLE handle);

// The section's titles for text-mode pages.
const StoredLayout& SetupLayout();

// The page under which other drivers' form sets are placed; the root page until the front end names one.
uint16_t AddedFormSetParent();
void SetAddedFormSetParent(uint16_t page);

// While a filter is set, a build looks only at these package lists, and lists only the form set named, if one is.
struct FormSetFilter {
    std::vector<EFI_HII_HANDLE> handles;
    std::optional<EFI_GUID> formSet;
};
void SetFormSetFilter(std::optional<FormSetFilter> filter);
const std::optional<FormSetFilter>& CurrentFormSetFilter();

}  // namespace foyer
