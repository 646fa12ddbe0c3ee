#include "engine/variables/defaults.h"

#include <set>

#include "base/variable.h"
#include "engine/forms/package_changes.h"
#include "engine/forms/tables.h"
#include "engine/hooks.h"
#include "engine/options/legacy_order.h"
#include "engine/ports.h"
#include "engine/questions/accessors.h"
#include "engine/variables/nvar_store.h"
#include "engine/variables/passwords.h"
#include "foyer/engine_variables.h"

namespace foyer {
namespace {

Buffer entryLanguage;

// What no form and no store has a default for, defaults to what it is now.
void StartFromStorage(VariableNumber number) {
    Buffer stored = ReadVariableByIndex(number);
    ManufacturingDefaults().SetCopy(number, stored);
    StandardDefaults().Set(number, std::move(stored));
}

// A `fresh` variable has only just appeared and has no stored value, so it starts out with its defaults.
void ApplyPageControlDefaults(const PageRecord& page, const std::set<VariableNumber>& fresh = {}) {
    for (const ControlRecord& control : page.controls) {
        if (!control.op || control.standardDefault.empty() || var::IsConverted(control.variable)) continue;
        const size_t offset = GetQuestionStorageOffset(control);
        ManufacturingDefaults().Write(control.variable, offset, control.manufacturingDefault);
        StandardDefaults().Write(control.variable, offset, control.standardDefault);
        if (fresh.contains(control.variable)) CurrentCache().Write(control.variable, offset, control.standardDefault);
    }
}

void ApplyDefaultsStoreEntry(VariableNumber number, const NvarStore& store, VariableCache& defaults) {
    const VariableRecord& record = *GetVariableRecord(number);
    const auto data = ReadNvarData(store, record.name, record.guid);
    if (!data) return;
    auto value = Buffer::CopyOf(*data);
    if (!value) return;
    CopyPasswords(number, *value, defaults.Get(number));
    // A value longer than the entry replaces it with the store's own size; a shorter one covers only its start.
    if (defaults.Get(number).size() < value->size()) return defaults.Set(number, *std::move(value));
    defaults.Write(number, 0, *value);
}

void ApplyDefaultsStore(const char16_t* name, VariableCache& defaults) {
    const auto store = ReadVariable(name, kDefaultStoresGuid);
    if (!store) return;
    const NvarStore records = OpenNvarStore(*store);
    for (VariableNumber number = 0; number < VariableCount(); ++number) {
        ApplyDefaultsStoreEntry(number, records, defaults);
    }
}

// Both caches in one pass, so that each variable is read from storage once. Questions kept in UEFI variables take their
// forms' defaults as well: without them a load of defaults would pass over the board's settings and any EFI varstore.
void LoadIfrDefaults() {
    StandardDefaults().Clear();
    ManufacturingDefaults().Clear();
    for (VariableNumber number = 0; number < VariableCount(); ++number) StartFromStorage(number);
    for (const PageRecord& page : Tables().pages) {
        if (page.handle) ApplyPageControlDefaults(page);
    }
}

void LoadDefaultStores() {
    LoadIfrDefaults();
    ApplyDefaultsStore(kStandardDefaultsName, StandardDefaults());
    ApplyDefaultsStore(kManufacturingDefaultsName, ManufacturingDefaults());
}

// Orders depend on the devices present, so the platform works their defaults out at every start.
void LoadDefaultOrders() {
    for (const VariableNumber order : {var::kBootOrder, var::kLegacyDevOrder, var::kDriverOrder}) {
        StandardDefaults().Set(order, {});
        ManufacturingDefaults().Set(order, {});
    }
    StandardDefaults().Set(var::kBootOrder, ReadVariable(kDefaultBootOrderName, kDefaultBootOrderGuid).ValueOr({}));
    StandardDefaults().Set(var::kDriverOrder,
                           ReadVariable(kDefaultDriverOrderName, kDefaultDriverOrderGuid).ValueOr({}));
    const auto legacy = ReadVariable(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid);
    if (const auto aligned = legacy ? AlignLegacyDevOrderGroups(*legacy) : std::nullopt) {
        StandardDefaults().SetCopy(var::kLegacyDevOrder, *aligned);
    }
}

void ShowRemovedPageAgain(const RemovedPage& removed) {
    for (const PageRecord& page : Tables().pages) {
        if (page.handle == removed.handle && page.formId == removed.formId) return ShowFormPage(page.number);
    }
    ShowFormPage(AddedFormSetParent());
}

}  // namespace

EFI_STATUS LoadDefaultCaches() {
    if (VariableCount() == 0) return EFI_NOT_FOUND;
    LoadDefaultStores();
    LoadDefaultOrders();
    KeepEntryLanguage();
    HookAfterLoadDefaultCaches();
    return EFI_SUCCESS;
}

Bytes EntryLanguageValue() {
    return entryLanguage;
}

void KeepEntryLanguage() {
    entryLanguage = ReadVariableByIndex(var::kLanguage);
}

void ResizeVariableCaches(EFI_HII_HANDLE forms, size_t oldCount) {
    std::set<VariableNumber> fresh;
    for (auto number = static_cast<VariableNumber>(oldCount); number < VariableCount(); ++number) {
        StartFromStorage(number);
        CurrentCache().SetCopy(number, StandardDefaults().Get(number));
        if (GetVariableRecord(number)->cacheOnly || CurrentCache().Get(number).empty()) fresh.insert(number);
    }
    for (PageRecord& page : Tables().pages) {
        if (!forms || page.handle != forms) continue;
        if (page.addedTopPage && page.parent == kRootPage) page.parent = AddedFormSetParent();
        // The defaults go in before the front end builds the page, which would otherwise show the values without them.
        ApplyPageControlDefaults(page, fresh);
        BuildFormPageNodes(page.number, page.number + 1);
    }
    if (const auto removed = TakeRemovedShownPage()) ShowRemovedPageAgain(*removed);
}

}  // namespace foyer
