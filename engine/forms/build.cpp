// The table build. The section's pages are used as they are while their forms package is the one that they were made
// from; every other form set is parsed.
#include "engine/forms/merge.h"
#include "engine/forms/package_changes.h"
#include "engine/forms/references.h"
#include "engine/forms/refresh_groups.h"
#include "engine/forms/root_page.h"
#include "engine/forms/setup_section.h"
#include "engine/forms/tables.h"
#include "engine/forms/var_stores.h"
#include "engine/hii/protocols.h"
#include "engine/questions/accessors.h"
#include "engine/questions/ifr_defaults.h"

namespace foyer {
namespace {

void CollectFormSetHandles() {
    const auto& filter = CurrentFormSetFilter();
    for (const EFI_HII_HANDLE handle : filter ? filter->handles : ListPackageListHandles()) {
        auto formSet = ExportFormsPackage(handle);
        if (!formSet || FindFormSet(handle) != nullptr) continue;
        FormSetEntry& entry = FormSets().emplace_back();
        entry.handle = handle;
        entry.formSet = std::move(*formSet);
    }
}

// Equal lengths are the section's own test. That its offsets still lead to ops is ours: a package rewritten to the same
// length would otherwise bind the stored controls to bytes in the middle of other ops.
bool StillFits(const SectionPage& page, const IfrStream& package) {
    const size_t pageId = page.record.pageId;
    const auto& lengths = StoredForms().packageLengths;
    if (pageId != 0 && pageId <= lengths.size() && lengths[pageId - 1] != package.Size()) return false;
    return std::ranges::all_of(page.controls, [&](const SectionControl& control) {
        return (control.opOffset == 0 || package.At(control.opOffset)) &&
               (control.conditionOffset == 0 || package.At(control.conditionOffset));
    });
}

// The section gives a check control only its outermost condition, and the checks under one condition follow each other.
IfrOp FindCheckOp(IfrOp condition, IfrOp previousCheck) {
    if (IsCheck(condition)) return condition;
    IfrOp op = (condition.Encloses(previousCheck) ? previousCheck : condition).Next();
    while (condition.Encloses(op) && !IsCheck(op)) op = op.Next();
    return condition.Encloses(op) ? op : IfrOp();
}

void BindStorage(ControlRecord& control, FormSetEntry& entry) {
    // The section writes 0 for no variable.
    if (control.variable == 0 && (QuestionHeader(control.op).VarStoreId == 0 || control.type == ControlType::Submenu)) {
        control.variable = kNoVariable;
        BindToSlot(entry, control);
    }
    VariableRecord* variable = GetVariableRecord(control.variable);
    if (variable != nullptr && variable->handle == nullptr) variable->handle = entry.handle;
}

void BindToPackage(PageRecord& page, const SectionPage& stored, FormSetEntry& entry) {
    page.handle = entry.handle;
    IfrOp previousCheck;
    for (size_t i = 0; i < stored.controls.size(); ++i) {
        ControlRecord& control = page.controls[i];
        control.handle = entry.handle;
        control.stream = entry.formSet.stream;
        control.op = control.stream->At(stored.controls[i].opOffset);
        control.condition = control.stream->At(stored.controls[i].conditionOffset);
        if (control.type == ControlType::InconsistentIf || control.type == ControlType::NoSubmitIf) {
            control.check = previousCheck = FindCheckOp(control.condition, previousCheck);
        }
        if (control.op.Is(EFI_IFR_CHECKBOX_OP)) control.type = ClassifyCheckbox(control.op);
        BindStorage(control, entry);
        FitDefaultsToStorage(control);
    }
    RegisterRefreshGroups(page);
}

// The section's pages in the tables. Where a changed form set is parsed in place of its pages, the numbers shift.
class SectionPages {
public:
    void CopyAll() {
        for (const SectionPage& page : StoredForms().pages) {
            FormSetEntry* entry = FindFormSetOfPage(page.record);
            pages_.push_back({.stored = &page, .entry = entry, .copy = nullptr});
            if (entry != nullptr && !StillFits(page, *entry->formSet.stream)) changed_.push_back(entry);
        }
        for (Page& page : pages_) {
            if (std::ranges::count(changed_, page.entry) == 0) {
                page.copy = page.stored->record.number == kRootPage ? &Tables().pages[kRootPage] : &Copy(page);
            } else if (!page.entry->inTables) {
                AddFormSetToTables(*page.entry);
            }
        }
        for (const Page& page : pages_) {
            if (page.copy != nullptr) Renumber(*page.copy, page.stored->controls.size());
        }
    }

private:
    struct Page {
        const SectionPage* stored;
        FormSetEntry* entry;  // null if its form set is absent
        PageRecord* copy;     // null if its form set has changed
    };

    static PageRecord& Copy(const Page& page) {
        PageRecord& copy = Tables().pages.emplace_back(page.stored->record);
        copy.number = static_cast<uint16_t>(Tables().pages.size() - 1);
        for (const SectionControl& control : page.stored->controls) {
            copy.controls.emplace_back(control.record).page = copy.number;
        }
        if (page.entry != nullptr) {
            page.entry->inTables = true;
            BindToPackage(copy, *page.stored, *page.entry);
        }
        if (IsTopLevelForm(copy)) SetRootEntryTexts(AppendRootEntry(copy.handle, copy.number), copy.titleToken, 0);
        return copy;
    }

    std::optional<uint16_t> NewNumber(uint16_t storedNumber) const {
        if (storedNumber == kNoPage) return std::nullopt;
        const Page& page = pages_[storedNumber];
        const PageRecord& stored = page.stored->record;
        const PageRecord* now = page.copy ? page.copy : FindPageByFormId(FormSetOf(stored).guid, stored.formId);
        if (now == nullptr) return std::nullopt;
        return now->number;
    }

    void Renumber(PageRecord& page, size_t storedControlCount) const {
        page.parent = NewNumber(page.parent).value_or(kRootPage);
        for (size_t i = 0; i < storedControlCount; ++i) {
            page.controls[i].destination = NewNumber(page.controls[i].destination).value_or(kNoPage);
        }
    }

    std::vector<Page> pages_;
    std::vector<const FormSetEntry*> changed_;
};

}  // namespace

EFI_STATUS BuildFormTables() {
    FreeFormTables();
    RETURN_IF_ERROR(ReadSectionForms());
    RETURN_IF_ERROR(LocateHiiProtocols());
    RETURN_IF_ERROR(RegisterFormPackageNotify());
    CollectFormSetHandles();

    StartRootPage();
    SectionPages().CopyAll();
    for (FormSetEntry& entry : FormSets()) {
        if (!entry.inTables) AddFormSetToTables(entry);
    }
    ResolveRefTargets();
    Tables().built = true;
    PublishDynamicPageCount();
    return EFI_SUCCESS;
}

}  // namespace foyer
