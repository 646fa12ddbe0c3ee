#include "setupui/bridge/dynamic_controls.h"

#include "base/bytes.h"
#include "boot/driver_health.h"
#include "boot/options/boot_entries.h"
#include "boot/options/setup_options.h"
#include "boot/security/drive_security.h"
#include "engine/format.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/questions/control_edit.h"
#include "engine/questions/special_control.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "foyer/text_table.h"
#include "generated/strings.h"
#include "uefi/device_path.h"

namespace foyer {
namespace {

using PromptSource = Question::PromptSource;

// The question id with which a driver is asked to get its list ready.
constexpr uint16_t kPrepareListId = 0xFFFE;

PromptSource Fixed(std::optional<std::u16string> text) {
    if (!text) return nullptr;
    return [text = std::move(*text)] { return text; };
}

PromptSource Translated(EFI_HII_HANDLE strings, uint16_t token) {
    return [=] { return LookupHiiString(strings, token); };
}

uint16_t BbsGroupTitle(const BootOptionRecord& group) {
    switch (group.BbsDeviceType()) {
    case BBS_TYPE_FLOPPY: return str::kFloppyBbsPriorities;
    case BBS_TYPE_HARDDRIVE: return group.description == u"USB" ? str::kUsbBbsPriorities : str::kHardDriveBbsPriorities;
    case BBS_TYPE_CDROM: return str::kCdRomBbsPriorities;
    case BBS_TYPE_PCMCIA: return str::kPcmciaBbsPriorities;
    case BBS_TYPE_USB: return str::kUsbBbsPriorities;
    case BBS_TYPE_EMBEDDED_NETWORK: return str::kNetworkBbsPriorities;
    case BBS_TYPE_BEV: return str::kBevBbsPriorities;
    default: return str::kUnknownBbsPriorities;
    }
}

PromptSource BbsGroupPrompt(size_t index) {
    for (const BootOptionRecord& option : BootOptions().records) {
        if (!option.IsBbs() || (kHideHiddenOptions && option.IsHidden())) continue;
        if (index-- == 0) return Translated(kOwnStrings, BbsGroupTitle(option));
    }
    return nullptr;
}

PromptSource DrivePrompt(size_t drive) {
    const uint16_t name = UpdateIdeSecDevVariable(drive);
    if (name == 0) return nullptr;
    LoadDriveSecurityStatus(drive);
    return name == kNoString ? nullptr : Translated(kOwnStrings, name);
}

void TakeTextsFromTable(ControlRecord& control, size_t index) {
    const Bytes table = CurrentCache().Get(var::kTextTable);
    const auto header = LoadAt<TextTableHeader>(table);
    const auto row = LoadAt<TextTableRow>(table, sizeof(TextTableHeader) + index * sizeof(TextTableRow));
    if (!header || index >= header->rowCount || !row) return;
    control.handle = row->strings;
    SetPromptToken(control, row->promptToken);
    SetHelpToken(control, row->helpToken);
}

PageRecord* FindAddedFormSet(size_t index) {
    for (PageRecord& page : Tables().pages) {
        if (page.addedTopPage && page.handle && index-- == 0) return &page;
    }
    return nullptr;
}

// A form set's subclass is a number of its kind, not a string of its package: its own help token says what it holds.
uint16_t FormSetHelpToken(const PageRecord& page) {
    if (page.controls.empty() || !page.controls.front().stream) return 0;
    const IfrOp formSet = page.controls.front().stream->Root();
    return formSet.Is(EFI_IFR_FORM_SET_OP) ? formSet.As<EFI_IFR_FORM_SET>().Help : 0;
}

// Names a sub-menu after its entry, and points it there where that is a page. Nothing: the entry makes no row.
std::optional<PromptSource> FillDynamicControlText(ControlRecord& control, SpecialKind kind, size_t index) {
    switch (kind) {
    case SpecialKind::BootEntry: return Fixed(BootEntryName(index, EntryOrder::BootOrder));
    case SpecialKind::DriverCallback: TakeTextsFromTable(control, index); return PromptSource();
    case SpecialKind::BbsGroup: return BbsGroupPrompt(index);
    case SpecialKind::DriveSecurity: return DrivePrompt(index);
    case SpecialKind::DriverHealth: return Fixed(DriverHealthDriverLine(index));
    case SpecialKind::ControllerHealth: return Fixed(DriverHealthControllerLine(index));
    case SpecialKind::AddedFormSet: {
        PageRecord* page = FindAddedFormSet(index);
        if (!page) return std::nullopt;  // a row there would lead nowhere
        page->parent = control.page;
        control.destination = page->number;
        if (const uint16_t help = FormSetHelpToken(*page); help != 0) {
            control.handle = page->handle;
            SetHelpToken(control, help);
        }
        return Translated(page->handle, page->titleToken);
    }
    default: return PromptSource();
    }
}

// "Boot Option #%d" and the like: the n-th copy edits the n-th 16-bit entry of its variable.
PromptSource FillDynamicOneOf(ControlRecord& control, SpecialKind kind, uint16_t entry, size_t number) {
    const PromptSource format = Translated(control.handle, control.promptToken);
    SetQuestionStorageOffset(control, entry * sizeof(uint16_t));
    BuildTemplateOptions(control, kind, entry);
    return [=] { return Format(format(), number); };
}

size_t EntryCount(VariableNumber list, SpecialKind kind) {
    if (list == var::kLanguageCodes) return 1;
    // Drivers publish these while setup runs: the driver-health counts change as a driver is chosen.
    const bool published = kind == SpecialKind::DriverHealth || kind == SpecialKind::ControllerHealth;
    if (list == var::kTextTable || published) RefreshCachedVariable(list);
    return ReadCachedValue<uint16_t>(list);
}

bool IsHiddenEntry(const ControlRecord& control, VariableNumber list, size_t index) {
    const bool addsOrDeletes = control.variable == var::kAddBootOption || control.variable == var::kDeleteBootOption ||
                               control.variable == var::kAddDriverOption ||
                               control.variable == var::kDeleteDriverOption;
    if (!kHideHiddenOptions || addsOrDeletes) return false;
    if (list == var::kBootEntryCount) {
        const std::optional<BootEntry> entry = FindBootEntry(index, EntryOrder::BootOrder);
        return entry && entry->option->IsHidden();
    }
    if (list != var::kBootOptionCount && list != var::kDriverOptionCount) return false;
    const auto& records = (list == var::kBootOptionCount ? BootOptions() : DriverOptions()).records;
    return index < records.size() && records[index].IsHidden();
}

bool ListsAddedFormSets(const ControlRecord& control) {
    const ConditionValue condition = GetConditionValue(control);
    return condition.IsTemplate() && condition.record->kind == SpecialKind::AddedFormSet;
}

}  // namespace

std::vector<Ref<Question>> ExpandDynamicControl(const ControlRecord& control) {
    const ConditionValue condition = GetConditionValue(control);
    const SpecialKind kind = condition.record->kind;
    const VariableNumber list = condition.variable;
    const bool oneOf = control.type == ControlType::OneOf;
    const bool listsBootEntries = list == var::kBootOptionCount || list == var::kBootEntryCount;
    // Hidden options stand at the end of an order, so the visible ones take its entries without gaps.
    const bool editsOrder = oneOf && (list == var::kBootOptionCount || list == var::kDriverOptionCount);
    if (condition.record->callsDriverFirst) SendChangedCallback(control.handle, kPrepareListId, 0);

    std::vector<Ref<Question>> copies;
    for (size_t i = 0, count = EntryCount(list, kind); i < count; ++i) {
        if (listsBootEntries && !oneOf && IsBootEntryDisabled(i, EntryOrder::BootOrder, DisabledBy::Order)) continue;
        if (IsHiddenEntry(control, list, i)) continue;

        const auto entry = static_cast<uint16_t>(editsOrder ? copies.size() : i);
        ControlRecord copy = control;
        SetConditionValue(copy, entry);
        std::optional<PromptSource> prompt = PromptSource();
        if (oneOf) prompt = FillDynamicOneOf(copy, kind, entry, copies.size() + 1);
        if (copy.type == ControlType::Submenu) prompt = FillDynamicControlText(copy, kind, i);
        if (prompt) copies.push_back(MakeRef<Question>(std::move(copy), std::move(*prompt)));
    }
    SettingChangedFlag() = false;
    return copies;
}

void PlaceAddedFormSets() {
    uint16_t parent = kRootPage;
    for (const PageRecord& page : Tables().pages) {
        if (page.handle && std::ranges::any_of(page.controls, ListsAddedFormSets)) parent = page.number;
    }
    SetAddedFormSetParent(parent);
    for (PageRecord& page : Tables().pages) {
        if (page.addedTopPage) page.parent = parent;
    }
}

}  // namespace foyer
