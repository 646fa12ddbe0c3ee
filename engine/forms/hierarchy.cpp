#include "engine/forms/hierarchy.h"

#include <algorithm>

namespace foyer {
namespace {

// A go-to control into another form set says nothing of where this set's forms hang.
bool LeadsIntoOtherFormSet(const ControlRecord& control, const EFI_GUID& formSet) {
    const auto ref = control.op.As<EFI_IFR_REF3>();
    return ref.FormSetId != EFI_GUID{} && ref.FormSetId != formSet;
}

}  // namespace

FormHierarchy BuildFormHierarchy(std::span<const PageRecord> forms, const EFI_GUID& formSet) {
    FormHierarchy hierarchy;
    if (forms.empty()) return hierarchy;
    hierarchy.firstPage_ = forms.front().number;
    for (size_t position = 0; position < forms.size(); ++position) {
        const PageRecord& form = forms[position];
        hierarchy.AddForm(form);
        for (const ControlRecord& control : form.controls) {
            if (control.type != ControlType::Submenu || LeadsIntoOtherFormSet(control, formSet)) continue;
            uint16_t target = control.op.As<EFI_IFR_REF>().FormId;
            // Form id 0 names the form that follows this one.
            if (target == 0) {
                if (position + 1 == forms.size()) continue;
                target = forms[position + 1].formId;
            }
            hierarchy.HangUnder(target, form.number);
        }
    }
    hierarchy.IndexPages();
    hierarchy.BreakCycles();
    return hierarchy;
}

uint16_t FormHierarchy::PageNumberOfForm(uint16_t formId) const {
    const auto entry = entryOfForm_.find(formId);
    return entry == entryOfForm_.end() ? kRootPage : entries_[entry->second].page;
}

uint16_t FormHierarchy::ParentOfPage(uint16_t page) const {
    const size_t entry = EntryOfPage(page);
    return entry == kNoEntry ? kRootPage : entries_[entry].parent;
}

// A form met before under this id (a go-to control named it) takes that entry; a form of its own hangs under the
// first page until a go-to control says otherwise.
void FormHierarchy::AddForm(const PageRecord& form) {
    const auto [known, isNew] = entryOfForm_.emplace(form.formId, entries_.size());
    if (!isNew) {
        entries_[known->second].page = form.number;
        return;
    }
    const uint16_t parent = entries_.empty() ? kRootPage : firstPage_;
    entries_.push_back({form.formId, parent, form.number});
}

// A later go-to control overrides an earlier one; a form not met yet gets its entry now.
void FormHierarchy::HangUnder(uint16_t formId, uint16_t page) {
    const auto [target, isNew] = entryOfForm_.emplace(formId, entries_.size());
    if (isNew) {
        entries_.push_back({formId, page, kRootPage});
        return;
    }
    Entry& entry = entries_[target->second];
    if (entry.page != firstPage_ && entry.page != page) entry.parent = page;
}

void FormHierarchy::IndexPages() {
    uint16_t last = kRootPage;
    for (const Entry& entry : entries_) last = std::max(last, entry.page);
    entryOfPage_.assign(size_t{last} + 1, kNoEntry);
    for (size_t index = 0; index < entries_.size(); ++index) {
        size_t& slot = entryOfPage_[entries_[index].page];
        if (slot == kNoEntry) slot = index;
    }
}

size_t FormHierarchy::EntryOfPage(uint16_t page) const {
    return page < entryOfPage_.size() ? entryOfPage_[page] : kNoEntry;
}

// Climbs from each page in turn. A climb that comes round to a page it has passed hangs its starting page under the
// first page. A climb that ends well vouches for every page it passed, so no later climb goes that way again.
void FormHierarchy::BreakCycles() {
    std::vector<size_t> climbOf(entries_.size(), kNoEntry);
    std::vector<bool> sound(entries_.size(), false);
    std::vector<size_t> passed;
    for (size_t start = 0; start < entries_.size(); ++start) {
        if (entries_[start].parent == kRootPage) continue;
        const size_t startEntry = EntryOfPage(entries_[start].page);
        bool circle = false;
        passed.clear();
        for (size_t at = startEntry; at != kNoEntry && !sound[at] && entries_[at].parent != firstPage_;) {
            climbOf[at] = start;
            passed.push_back(at);
            const size_t up = EntryOfPage(entries_[at].parent);
            if (up != kNoEntry && climbOf[up] == start) {
                circle = true;
                break;
            }
            at = up;
        }
        if (circle) {
            entries_[startEntry].parent = firstPage_;
            sound[startEntry] = true;
        } else {
            for (const size_t entry : passed) sound[entry] = true;
        }
    }
}

}  // namespace foyer
