#include "engine/forms/package_changes.h"

#include "base/event.h"
#include "engine/browser/driver_call.h"
#include "engine/forms/merge.h"
#include "engine/forms/ports.h"
#include "engine/forms/references.h"
#include "engine/forms/refresh_groups.h"
#include "engine/forms/tables.h"
#include "engine/forms/var_stores.h"
#include "engine/hii/protocols.h"
#include "engine/ports.h"
#include "engine/variables/defaults.h"
#include "uefi/hii_packages.h"

namespace foyer {
namespace {

constexpr EFI_HII_DATABASE_NOTIFY_TYPE kNotifyTypes[] = {
    EFI_HII_DATABASE_NOTIFY_NEW_PACK, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK, EFI_HII_DATABASE_NOTIFY_ADD_PACK};

// A package list that has been touched. Whatever was done to it, and however often, the drain takes it as it then is.
struct PackageChange {
    EFI_HII_HANDLE handle;
    bool isNewList;
};

struct ChangeState {
    std::vector<EFI_HANDLE> registrations;
    std::vector<PackageChange> queue;  // oldest first
    bool draining = false;
    std::optional<RemovedPage> removedShownPage;
};

ChangeState& State() {
    static ChangeState state;
    return state;
}

EFI_STATUS EFIAPI FormPackageNotify(uint8_t, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*, EFI_HII_HANDLE handle,
                                    EFI_HII_DATABASE_NOTIFY_TYPE type) {
    auto& queue = State().queue;
    auto change = std::ranges::find(queue, handle, &PackageChange::handle);
    if (change == queue.end()) change = queue.insert(change, {.handle = handle, .isNewList = false});
    change->isNewList |= type == EFI_HII_DATABASE_NOTIFY_NEW_PACK;
    return EFI_SUCCESS;
}

std::vector<PackageChange> TakeQueue() {
    const TplGuard noNotifications(TPL_NOTIFY);
    return std::exchange(State().queue, {});
}

// Whoever still holds the record finds a control that shows nothing and stores nothing.
void Retire(ControlRecord& control) {
    ControlRecord retired;
    retired.page = control.page;
    retired.questionId = control.questionId;
    retired.userAccess = control.userAccess;
    control = std::move(retired);
}

// Returns the pages that the form set has vacated.
std::vector<uint16_t> DetachFormPackage(EFI_HII_HANDLE handle) {
    std::vector<uint16_t> vacated;
    for (PageRecord& page : Tables().pages) {
        if (page.handle != handle) continue;
        CloseRefreshGroups(page);
        DropFormPageNode(page);
        if (page.number == ShownEnginePage()) State().removedShownPage = {.handle = handle, .formId = page.formId};
        std::ranges::for_each(page.controls, Retire);
        page.handle = nullptr;
        vacated.push_back(page.number);
    }
    return vacated;
}

// What referred to a page that has stayed vacant refers to its form's new page, if there is one.
void RetargetPlaceholderRefs(const PageRecord& vacant, EFI_HII_HANDLE handle) {
    const auto successor = std::ranges::find_if(Tables().pages, [&](const PageRecord& page) {
        return page.handle == handle && page.pageId == vacant.pageId && page.formId == vacant.formId;
    });
    const uint16_t number = successor != Tables().pages.end() ? successor->number : kRootPage;
    if (AddedFormSetParent() == vacant.number) SetAddedFormSetParent(number);
    for (PageRecord& page : Tables().pages) {
        if (page.parent == vacant.number) page.parent = number;
    }
    for (ControlRecord& entry : Tables().pages[kRootPage].controls) {
        if (entry.destination != vacant.number) continue;
        entry.destination = number;
        if (number == kRootPage) Retire(entry);
    }
}

void CommitDynamicPageChanges(EFI_HII_HANDLE handle, std::span<const uint16_t> vacated) {
    for (const uint16_t number : vacated) {
        if (Tables().pages[number].handle == nullptr) RetargetPlaceholderRefs(Tables().pages[number], handle);
    }
    ResolveRefTargets();
    PublishDynamicPageCount();
    RebindPageNodes();
}

void AttachFormPackage(EFI_HII_HANDLE handle, FormSet formSet, std::span<const uint16_t> vacated) {
    FormSetEntry* entry = FindFormSet(handle);
    if (entry == nullptr) entry = &FormSets().emplace_back();
    entry->handle = handle;
    entry->formSet = std::move(formSet);
    AddFormSetToTables(*entry, vacated);
}

void ForgetFormSet(EFI_HII_HANDLE handle) {
    ReleaseVarStores(handle);
    std::erase_if(FormSets(), [handle](const FormSetEntry& entry) { return entry.handle == handle; });
}

void Apply(const PackageChange& change) {
    const bool held = FindFormSet(change.handle) != nullptr;
    // A list that the filter has kept out does not get in by being updated.
    if (!held && !change.isNewList && CurrentFormSetFilter()) return;
    auto formSet = ExportFormsPackage(change.handle);
    if (!held && !formSet) return;

    const size_t oldVariableCount = Tables().variables.size();
    const std::vector<uint16_t> vacated = DetachFormPackage(change.handle);
    // A new list may be given the handle of one that has just been withdrawn. A withdrawal goes at once, even when
    // the forms come back in a later pass: the screens are drawn between passes, and nothing may lead to an empty page.
    if (held && (!formSet || change.isNewList)) ForgetFormSet(change.handle);
    if (formSet) AttachFormPackage(change.handle, std::move(*formSet), vacated);
    CommitDynamicPageChanges(change.handle, vacated);
    ResizeVariableCaches(change.handle, oldVariableCount);
}

}  // namespace

bool FormChangesPending() {
    return !State().queue.empty();
}

void DrainFormNotifyQueue() {
    // A loop of the engine's that has called the driver still walks the tables, which must not grow under it.
    if (!FormChangesPending() || State().draining || CallbackInProgress()) return;
    State().draining = true;
    // What drivers change meanwhile waits for the next pass, so that one who answers every call with an update cannot
    // hold the main loop here.
    for (const PackageChange& change : TakeQueue()) Apply(change);
    State().draining = false;
}

std::optional<RemovedPage> TakeRemovedShownPage() {
    return std::exchange(State().removedShownPage, std::nullopt);
}

EFI_STATUS RegisterFormPackageNotify() {
    EFI_HII_DATABASE_PROTOCOL* database = HiiDatabase();
    if (!database) return EFI_NOT_FOUND;
    for (const auto type : kNotifyTypes) {
        EFI_HANDLE registration = nullptr;
        const EFI_STATUS status = database->RegisterPackageNotify(database, EFI_HII_PACKAGE_FORMS, nullptr,
                                                                  FormPackageNotify, type, &registration);
        if (EFI_ERROR(status)) {
            UnregisterFormPackageNotify();
            return status;
        }
        State().registrations.push_back(registration);
    }
    return EFI_SUCCESS;
}

void UnregisterFormPackageNotify() {
    EFI_HII_DATABASE_PROTOCOL* database = HiiDatabase();
    for (const EFI_HANDLE registration : std::exchange(State().registrations, {})) {
        if (database) database->UnregisterPackageNotify(database, registration);
    }
    State().queue.clear();
    State().removedShownPage.reset();
}

}  // namespace foyer
