#include "engine/forms/root_page.h"

#include "engine/forms/form_set_list.h"
#include "engine/forms/setup_section.h"
#include "engine/forms/tables.h"
#include "foyer/main_form_set.h"
#include "uefi/hii_packages.h"

namespace foyer {
namespace {

constexpr uint16_t kTabs[] = {form::kFavorites, form::kMain, form::kTuning, form::kAdvanced,
                              form::kMonitor,   form::kBoot, form::kTools,  form::kExit};

// The eighth entry stands further off.
constexpr size_t kEntriesBeforeGap = 7;

// The section names a root entry's op by its place in an imagined package: a bare form set, then one REF op for each
// top-level page whose form set is present.
constexpr size_t kFirstRefOffset = sizeof(EFI_HII_PACKAGE_HEADER) + sizeof(EFI_IFR_FORM_SET);

struct RootPageState {
    size_t entryCount = 0;
} state;

void BindSectionEntry(PageRecord& root, size_t refOffset, const FormSetEntry& entry) {
    const auto& stored = StoredForms().pages[kRootPage].controls;
    for (size_t i = 0; i < stored.size(); ++i) {
        ControlRecord& control = root.controls[i];
        control.displayable = false;
        const bool isEntry = stored[i].opOffset == refOffset;
        if (isEntry) SetRootEntryTexts(control, entry.formSet.Header().FormSetTitle, entry.formSet.Header().Help);
        if (isEntry || control.type == ControlType::None) control.handle = entry.handle;
    }
}

}  // namespace

bool IsTopLevelForm(const PageRecord& page) {
    return FormSetOf(page).guid == kMainFormSetGuid && std::ranges::count(kTabs, page.formId) != 0;
}

void StartRootPage() {
    Tables().pages.clear();
    PageRecord& root = Tables().pages.emplace_back();
    state.entryCount = 0;
    const auto& pages = StoredForms().pages;
    if (pages.empty()) return;

    root = pages[kRootPage].record;
    for (const SectionControl& control : pages[kRootPage].controls) {
        root.controls.push_back(control.record);
        root.controls.back().variable = kNoVariable;
    }
    size_t refOffset = kFirstRefOffset;
    for (const SectionPage& page : pages) {
        if (page.record.number == kRootPage || page.record.parent != kRootPage) continue;
        ++state.entryCount;
        if (const FormSetEntry* entry = FindFormSetOfPage(page.record)) {
            BindSectionEntry(root, refOffset, *entry);
            refOffset += sizeof(EFI_IFR_REF);
        }
    }
}

ControlRecord& AppendRootEntry(EFI_HII_HANDLE handle, uint16_t destination) {
    auto& controls = Tables().pages[kRootPage].controls;
    controls.emplace_back();
    if (state.entryCount++ == kEntriesBeforeGap) controls.emplace_back();

    ControlRecord& entry = controls.emplace_back();
    entry.handle = handle;
    entry.type = ControlType::Submenu;
    entry.destination = destination;
    entry.displayable = true;
    return entry;
}

void SetRootEntryTexts(ControlRecord& entry, uint16_t promptToken, uint16_t helpToken) {
    EFI_IFR_REF ref{};
    ref.Header = {.OpCode = EFI_IFR_REF_OP, .Length = sizeof ref, .Scope = 0};
    ref.Question.Header = {.Prompt = promptToken, .Help = helpToken};
    auto stream = IfrStream::Parse(AsBytes(ref));
    if (!stream) return;
    entry.stream = std::move(*stream);
    entry.op = entry.stream->Root();
    entry.promptToken = promptToken;
    entry.helpToken = helpToken;
}

}  // namespace foyer
