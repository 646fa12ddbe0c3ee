#include "engine/forms/references.h"

#include "base/device_path.h"
#include "engine/forms/form_set_list.h"
#include "engine/forms/tables.h"
#include "engine/hii/protocols.h"
#include "engine/hii/strings.h"

namespace foyer {
namespace {

// The device path of the driver that published the package list; empty if it has none.
DevicePath GetHiiHandleDevicePath(EFI_HII_HANDLE handle) {
    EFI_HII_DATABASE_PROTOCOL* database = HiiDatabase();
    EFI_HANDLE driver = nullptr;
    if (!database || EFI_ERROR(database->GetPackageListHandle(database, handle, &driver))) return {};
    return DevicePath::Of(driver);
}

std::u16string GetDevicePathText(const DevicePath& path) {
    return path.IsEmpty() ? u"" : path.Text();
}

PageRecord* FindPageByDevicePath(const ControlRecord& control, uint16_t token) {
    const auto pages = FindTopPagesByDevicePath(LookupHiiString(control.handle, token));
    return pages.empty() ? nullptr : pages.front();
}

// A zero GUID names no form set; form id 0 names no form, so it leads nowhere in another set either.
PageRecord* FindPageInFormSet(EFI_GUID formSet, uint16_t formId) {
    if (formSet == EFI_GUID{}) return nullptr;
    return FindPageByFormId(formSet, formId);
}

bool IsAtOrAbove(const PageRecord& ancestor, const PageRecord& page) {
    const PageRecord* step = &page;
    for (size_t left = Tables().pages.size(); left != 0 && step != nullptr && step->number != kRootPage; --left) {
        if (step == &ancestor) return true;
        step = GetPageRecord(step->parent);
    }
    return false;
}

// The shortest REF has its target in its value.
void ResolveByValue(ControlRecord& control) {
    const auto stored = LoadWhole<EFI_HII_REF>(control.standardDefault);
    if (!stored) return;
    const EFI_HII_REF& ref = *stored;
    const PageRecord* target = ref.DevicePath != 0 ? FindPageByDevicePath(control, ref.DevicePath)
                                                   : FindPageInFormSet(ref.FormSetGuid, ref.FormId);
    const bool found = target != nullptr && FindControlIndexByQuestionId(target->number, ref.QuestionId);
    control.destination = found ? target->number : control.page;
    control.targetQuestionId = found ? ref.QuestionId : 0;
}

void ResolveByOp(const PageRecord& page, ControlRecord& control) {
    const auto ref = control.op.As<EFI_IFR_REF4>();
    PageRecord* target = FindPageInFormSet(ref.FormSetId, ref.FormId);
    // Leaving the target leads back here, unless that would make the way up go round in a circle.
    if (target != nullptr && !IsAtOrAbove(*target, page)) target->parent = page.number;

    if (control.op.Length() >= sizeof(EFI_IFR_REF4) && ref.DevicePath != 0) {
        target = FindPageByDevicePath(control, ref.DevicePath);
    } else if (target == nullptr) {
        target = FindPageByFormId(FormSetOf(page).guid, ref.FormId);
    }
    control.destination = target != nullptr ? target->number : page.number;
}

// Where a go-to control leads, by the form of its REF.
void ResolveRefTarget(PageRecord& page, ControlRecord& control) {
    const size_t length = control.op.Length();
    if (length == sizeof(EFI_IFR_REF5)) ResolveByValue(control);
    if (length >= sizeof(EFI_IFR_REF2)) control.targetQuestionId = control.op.As<EFI_IFR_REF2>().QuestionId;
    if (length >= sizeof(EFI_IFR_REF3)) ResolveByOp(page, control);
}

}  // namespace

void ResolveRefTargets() {
    for (PageRecord& page : Tables().pages) {
        for (ControlRecord& control : page.controls) {
            if (control.op.Is(EFI_IFR_REF_OP)) ResolveRefTarget(page, control);
        }
    }
}

std::vector<PageRecord*> FindTopPagesByDevicePath(const std::u16string& text) {
    std::vector<PageRecord*> pages;
    if (text.empty()) return pages;
    for (const FormSetEntry& entry : FormSets()) {
        if (entry.formSet.forms.empty() || GetDevicePathText(GetHiiHandleDevicePath(entry.handle)) != text) continue;
        const auto top = std::ranges::find_if(Tables().pages, [&](const PageRecord& page) {
            return page.handle == entry.handle && page.formId == FormIdOf(entry.formSet.forms.front());
        });
        if (top != Tables().pages.end()) pages.push_back(&*top);
    }
    return pages;
}

}  // namespace foyer
