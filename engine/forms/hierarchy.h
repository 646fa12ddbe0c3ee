// Which form of a form set hangs under which, as its go-to controls tell.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "engine/forms/records.h"

namespace foyer {

class FormHierarchy {
public:
    // The page of the form; the root page when the form set has no such form.
    uint16_t PageNumberOfForm(uint16_t formId) const;

    // The page whose go-to control names this one last, or else the form set's first page; the root page for the
    // first form and for a page that no form of the set holds.
    uint16_t ParentOfPage(uint16_t page) const;

private:
    friend FormHierarchy BuildFormHierarchy(std::span<const PageRecord> forms, const EFI_GUID& formSet);

    static constexpr size_t kNoEntry = SIZE_MAX;

    struct Entry {
        uint16_t formId;
        uint16_t parent;
        uint16_t page;  // the root page until a form with this id is met
    };

    void AddForm(const PageRecord& form);
    void HangUnder(uint16_t formId, uint16_t page);
    void IndexPages();
    size_t EntryOfPage(uint16_t page) const;
    void BreakCycles();

    std::vector<Entry> entries_;
    std::map<uint16_t, size_t> entryOfForm_;  // the first entry of each form id
    std::vector<size_t> entryOfPage_;         // the first entry of each page, by page number
    uint16_t firstPage_ = kRootPage;
};

// The forms are numbered already and come in the order the form set holds them.
FormHierarchy BuildFormHierarchy(std::span<const PageRecord> forms, const EFI_GUID& formSet);

}  // namespace foyer
