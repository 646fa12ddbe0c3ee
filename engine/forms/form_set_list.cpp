#include "engine/forms/form_set_list.h"

#include "base/variable.h"
#include "engine/forms/setup_section.h"
#include "engine/variables/cache.h"
#include "foyer/engine_variables.h"

namespace foyer {

std::vector<FormSetEntry>& FormSets() {
    static std::vector<FormSetEntry> entries;
    return entries;
}

FormSetEntry* FindFormSet(EFI_HII_HANDLE handle) {
    const auto entry = std::ranges::find(FormSets(), handle, &FormSetEntry::handle);
    return entry != FormSets().end() ? &*entry : nullptr;
}

FormSetEntry* FindFormSetOfPage(const PageRecord& sectionPage) {
    if (sectionPage.number == kRootPage) return nullptr;
    for (FormSetEntry& entry : FormSets()) {
        if (entry.formSet.id != Section().pageIds[sectionPage.pageId]) continue;
        if (std::ranges::count(entry.formSet.forms, sectionPage.formId, FormIdOf) != 0) return &entry;
    }
    return nullptr;
}

void PublishDynamicPageCount() {
    const uint64_t count = std::ranges::count(FormSets(), true, &FormSetEntry::added);
    WriteVariable(kDynamicPageCountName, kDynamicPageCountGuid, kVolatileBootOnly, AsBytes(count));
    RefreshCachedVariable(var::kDynamicPageCount);
}

}  // namespace foyer
