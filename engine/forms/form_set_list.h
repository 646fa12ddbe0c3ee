// The form sets that the tables were made from, one for each package list.
#pragma once

#include <map>

#include "engine/forms/form_set.h"

namespace foyer {

struct FormSetEntry {
    EFI_HII_HANDLE handle = nullptr;
    FormSet formSet;
    bool inTables = false;  // has been parsed, or matched with the section's pages
    bool added = false;     // counts in "DynamicPageCount"

    // The variable for its questions without storage, and each one's place in it by question id and width. They
    // outlast a rewrite of the forms, as the questions' values must.
    uint32_t slotVariable = kNoVariable;
    std::map<std::pair<uint16_t, size_t>, uint16_t> slots;
};

std::vector<FormSetEntry>& FormSets();

FormSetEntry* FindFormSet(EFI_HII_HANDLE handle);

// The form set that holds the form for which the section has this page.
FormSetEntry* FindFormSetOfPage(const PageRecord& sectionPage);

// Tells the forms, through "DynamicPageCount", how many form sets there are beyond the section's.
void PublishDynamicPageCount();

}  // namespace foyer
