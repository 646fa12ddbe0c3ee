#include "engine/forms/merge.h"

#include <map>

#include "engine/forms/hierarchy.h"
#include "engine/forms/limits.h"
#include "engine/forms/parser.h"
#include "engine/forms/refresh_groups.h"
#include "engine/forms/root_page.h"
#include "engine/forms/setup_section.h"
#include "engine/forms/tables.h"
#include "engine/forms/var_stores.h"

namespace foyer {
namespace {

uint16_t AppendPageIdRecord(const PageIdRecord& id) {
    Tables().pageIds.push_back(id);
    return static_cast<uint16_t>(Tables().pageIds.size() - 1);
}

uint16_t FindOrAddPageId(const PageIdRecord& id) {
    const auto& pageIds = Tables().pageIds;
    const auto found = std::ranges::find(pageIds, id);
    return found != pageIds.end() ? static_cast<uint16_t>(found - pageIds.begin()) : AppendPageIdRecord(id);
}

// False if there are not enough page numbers left.
bool NumberPages(std::span<PageRecord> forms, const EFI_GUID& formSet, std::span<const uint16_t> vacated) {
    std::map<uint16_t, const PageRecord*> oldPages;
    for (const uint16_t number : vacated) {
        const PageRecord& page = Tables().pages[number];
        if (FormSetOf(page).guid == formSet) oldPages.emplace(page.formId, &page);
    }
    size_t next = Tables().pages.size();
    for (PageRecord& form : forms) {
        const auto old = oldPages.find(form.formId);
        if (old != oldPages.end() && old->second->controls.size() == form.controls.size()) {
            form.number = old->second->number;
            oldPages.erase(old);
        } else {
            form.number = static_cast<uint16_t>(next++);
        }
    }
    return next <= kNoPage;
}

// Form id 0 names the form that follows, as the hierarchy hangs it; the last form's leads back to itself.
uint16_t NextFormPage(std::span<const PageRecord> forms, size_t position) {
    return forms[position + 1 < forms.size() ? position + 1 : position].number;
}

void LinkPages(std::span<PageRecord> forms, const EFI_GUID& formSet) {
    const FormHierarchy hierarchy = BuildFormHierarchy(forms, formSet);
    for (size_t position = 0; position < forms.size(); ++position) {
        PageRecord& form = forms[position];
        if (position != 0) form.parent = hierarchy.ParentOfPage(form.number);
        for (ControlRecord& control : form.controls) {
            control.page = form.number;
            if (control.type != ControlType::Submenu) continue;
            const uint16_t formId = control.op.As<EFI_IFR_REF>().FormId;
            control.destination = formId != 0 ? hierarchy.PageNumberOfForm(formId) : NextFormPage(forms, position);
        }
    }
}

// The first form of another driver's form set stands for the whole set in the lists of pages.
void MakeTopPage(PageRecord& page, const FormSet& formSet) {
    const EFI_GUID guid = formSet.id.guid;
    const bool shownOnRequest =
        guid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID || guid == EFI_HII_USER_CREDENTIAL_FORMSET_GUID;
    page.titleToken = formSet.Header().FormSetTitle;
    if (const auto& filter = CurrentFormSetFilter()) {
        page.notListed = filter->formSet ? guid != *filter->formSet : shownOnRequest;
        return;
    }
    page.notListed = true;
    page.addedTopPage = !shownOnRequest;
    if (page.addedTopPage) page.parent = AddedFormSetParent();
}

// The front end holds the old records, so they take the new contents. They keep what no form can say: who may see a
// question, and whether the page has been made a tab or taken out of the lists.
void ReplacePlaceholderPage(PageRecord& old, PageRecord form) {
    for (size_t i = 0; i < form.controls.size(); ++i) {
        if (form.controls[i].questionId == old.controls[i].questionId) {
            form.controls[i].userAccess = old.controls[i].userAccess;
        }
        old.controls[i] = std::move(form.controls[i]);
    }
    form.controls.swap(old.controls);
    if (IsTopLevelForm(old) && old.parent == kRootPage) form.parent = kRootPage;
    form.notListed |= old.notListed;
    old = std::move(form);
}

// A form that has come back with as many controls as before has been given its old page's number, and takes its place.
bool ReclaimPlaceholderPage(PageRecord& form) {
    PageRecord* old = GetPageRecord(form.number);
    if (old == nullptr) return false;
    ReplacePlaceholderPage(*old, std::move(form));
    return true;
}

void AppendPageRecord(PageRecord form) {
    const uint16_t number = form.number;
    CheckControlLimit(form.controls.size());
    if (!ReclaimPlaceholderPage(form)) Tables().pages.push_back(std::move(form));
    RegisterRefreshGroups(Tables().pages[number]);
}

bool HasRootEntry(const PageRecord& topPage) {
    return std::ranges::any_of(Tables().pages[kRootPage].controls, [&](const ControlRecord& control) {
        const PageRecord* target = GetPageRecord(control.destination);
        return control.handle == topPage.handle && target != nullptr && target->pageId == topPage.pageId;
    });
}

}  // namespace

EFI_STATUS AddFormSetToTables(FormSetEntry& entry, std::span<const uint16_t> vacated) {
    entry.inTables = true;
    entry.added = false;
    if (!HasAcceptedClass(entry.formSet)) return EFI_ABORTED;
    const EFI_GUID guid = entry.formSet.id.guid;
    std::vector<PageRecord> forms = ParseFormSetPackage(entry.formSet, entry.handle);
    if (!NumberPages(forms, guid, vacated)) return EFI_OUT_OF_RESOURCES;

    VarStoreMap stores(entry);
    if (forms.empty()) return EFI_SUCCESS;
    const bool foreign = !IsSectionFormSet(guid);
    const uint16_t pageId = FindOrAddPageId(entry.formSet.id);
    const uint16_t topPage = forms.front().number;
    LinkPages(forms, guid);
    if (foreign) MakeTopPage(forms.front(), entry.formSet);
    for (PageRecord& form : forms) {
        form.pageId = pageId;
        for (ControlRecord& control : form.controls) stores.Bind(control);
        AppendPageRecord(std::move(form));
    }
    // A form set that drivers rewrite keeps its one entry, which the pages that came back still answer to.
    if (!HasRootEntry(Tables().pages[topPage])) AppendRootEntry(entry.handle, topPage);

    if (foreign && guid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID && !CurrentFormSetFilter()) return EFI_ABORTED;
    entry.added = foreign;
    return EFI_SUCCESS;
}

}  // namespace foyer
