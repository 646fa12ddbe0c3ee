#include "engine/forms/setup_section.h"

#include "base/byte_reader.h"
#include "base/text.h"

namespace foyer {
namespace {

// Offsets may name one record many times, as the root page's spacers do, but a small section must not decode into
// tables that fill the memory.
constexpr size_t kMaxReadsOfEachByte = 16;

// Reads records at offsets. Like a ByteReader, it gives zeros after a fault and is asked once whether there was one.
class SectionReader {
public:
    explicit SectionReader(Bytes bytes) : in_(bytes), allowance_(bytes.size() * kMaxReadsOfEachByte) {}

    bool Ok() const { return in_.Ok(); }

    template <typename T>
    T Next() {
        return LoadAt<T>(Take(sizeof(T))).value_or(T{});
    }

    template <typename T>
    T At(size_t offset) {
        in_.Seek(offset);
        return Next<T>();
    }

    std::vector<uint8_t> Value(size_t width) {
        const Bytes bytes = Take(width);
        return {bytes.begin(), bytes.end()};
    }

    // The next `count` offsets, which count from `base`.
    std::vector<size_t> Offsets(size_t count, size_t base) {
        std::vector<size_t> offsets;
        for (ByteReader list(Take(count * sizeof(uint32_t))); !list.AtEnd();) offsets.push_back(base + list.U32());
        return offsets;
    }

    std::vector<size_t> OffsetList(size_t offset, size_t base) { return Offsets(At<uint32_t>(offset), base); }

private:
    Bytes Take(size_t count) {
        if (count > allowance_) in_.Fail();
        if (in_.Ok()) allowance_ -= count;
        return in_.Bytes(count);
    }

    ByteReader in_;
    size_t allowance_;
};

template <typename Stored>
std::u16string TextIn(const Stored& stored, size_t offset, size_t size) {
    return Utf16In(AsBytes(stored).subspan(offset, size));
}

VariableRecord DecodeVariable(const StoredVariable& stored) {
    VariableRecord variable;
    variable.guid = stored.guid;
    variable.name = TextIn(stored, offsetof(StoredVariable, name), kMaxVariableNameLength * sizeof(char16_t));
    if (stored.attributes != 0) variable.attributes = stored.attributes;
    variable.varStoreId = stored.varStoreId;
    variable.varStoreInfo = stored.varStoreInfo;
    variable.size = stored.size;
    variable.neverWritten = stored.flags & StoredVariable::kNeverWritten;
    variable.cacheOnly = stored.flags & StoredVariable::kCacheOnly;
    variable.efiVarStore = stored.flags & StoredVariable::kEfiVarStore;
    variable.nameValue = stored.flags & StoredVariable::kNameValue;
    return variable;
}

SpecialControlRecord DecodeSpecialControl(const StoredSpecialControl& stored) {
    SpecialControlRecord special;
    special.guid = stored.guid;
    special.paths = TextIn(stored, offsetof(StoredSpecialControl, paths), sizeof stored.paths);
    special.kind = static_cast<SpecialKind>(stored.kind);
    special.typedItem = stored.flags & StoredSpecialControl::kTypedItem;
    special.bootsVolumeFile = stored.flags & StoredSpecialControl::kBootsVolumeFile;
    special.bootsFilePath = stored.flags & StoredSpecialControl::kBootsFilePath;
    special.callsDriverFirst = stored.flags & StoredSpecialControl::kCallsDriverFirst;
    return special;
}

void DecodeControlFlags(uint32_t flags, ControlRecord& control) {
    control.displayable = flags & StoredControl::kDisplayable;
    control.resetRequired = flags & StoredControl::kResetRequired;
    control.readOnly = flags & StoredControl::kReadOnly;
    control.interactive = flags & StoredControl::kInteractive;
    control.defaultFromExpression = flags & StoredControl::kDefaultFromExpression;
    control.inRefreshGroup = flags & StoredControl::kInRefreshGroup;
    control.storageExpression = flags & StoredControl::kStorageExpression;
    control.userAccess =
        static_cast<UserAccess>((flags & StoredControl::kUserAccessMask) >> StoredControl::kUserAccessShift);
    control.refreshInterval = static_cast<uint8_t>(flags >> StoredControl::kRefreshIntervalShift);
}

SectionControl ReadControl(SectionReader& in, size_t offset) {
    const auto stored = in.At<StoredControl>(offset);
    ControlRecord control;
    control.type = static_cast<ControlType>(stored.type & StoredControl::kTypeMask);
    control.questionId = stored.questionId;
    control.promptToken = stored.promptToken;
    control.helpToken = stored.helpToken;
    control.devicePathToken = stored.devicePathToken;
    control.skippedOps = stored.skippedOps;
    control.variable = stored.variable;
    control.destination = stored.destination;
    control.targetQuestionId = stored.targetQuestionId;
    DecodeControlFlags(stored.flags, control);

    control.manufacturingDefault = in.Value(stored.valueWidth);
    control.standardDefault = in.Value(stored.valueWidth);
    for (size_t i = 0; i < stored.defaultCount && in.Ok(); ++i) {
        control.defaults.push_back({.storeId = in.Next<uint16_t>(), .value = in.Value(stored.valueWidth)});
    }
    const size_t conditionOffset = stored.condition != 0 ? stored.op + static_cast<size_t>(stored.condition) : 0;
    return {.record = std::move(control), .opOffset = stored.op, .conditionOffset = conditionOffset};
}

void DecodePageHead(const StoredPage& stored, PageRecord& page) {
    page.pageId = stored.pageId;
    page.formId = stored.formId;
    page.titleToken = stored.titleToken;
    page.parent = stored.parent;
    page.notListed = stored.flags & StoredPage::kNotListed;
    page.modal = stored.flags & StoredPage::kModal;
    page.addedTopPage = stored.flags & StoredPage::kAddedTopPage;
    page.standardMap = stored.flags & StoredPage::kStandardMap;
}

// Whoever climbs from a page to its parent must arrive at the root.
bool LeadsToRoot(const SetupSection& section, size_t page) {
    for (size_t steps = 0; steps < section.pages.size() && page < section.pages.size(); ++steps) {
        if (page == kRootPage) return true;
        page = section.pages[page].parent;
    }
    return false;
}

bool PageHolds(const SetupSection& section, const PageRecord& page) {
    const bool isRoot = page.number == kRootPage;
    return (isRoot || page.pageId < section.pageIds.size()) && LeadsToRoot(section, page.number);
}

bool ControlsHold(const SetupSection& section, const SectionPage& page) {
    return std::ranges::all_of(page.controls, [&](const auto& control) {
        const ControlRecord& record = control.record;
        // A control without storage has variable 0, whether there is one or not.
        return (record.variable == 0 || record.variable < section.variables.size()) &&
               (record.destination == kNoPage || record.destination < section.pages.size());
    });
}

}  // namespace

Result<SetupSection> ParseSetupSection(Bytes bytes) {
    SectionReader in(bytes);
    const auto header = in.At<SetupDataHeader>(0);
    SetupSection section;
    section.layout = in.At<StoredLayout>(header.layout);
    const std::vector<size_t> variables = in.OffsetList(header.variables, header.variables);
    section.variables.reserve(variables.size());
    for (const size_t offset : variables) section.variables.push_back(DecodeVariable(in.At<StoredVariable>(offset)));
    // The page ids lie one after another from where the first offset points; the other offsets are not read.
    const std::vector<size_t> pageIds = in.OffsetList(header.pageIds, header.pageIds);
    for (size_t index = 0; index < pageIds.size() && in.Ok(); ++index) {
        section.pageIds.push_back(in.At<PageIdRecord>(pageIds.front() + index * sizeof(PageIdRecord)));
    }
    const std::vector<size_t> pages = in.OffsetList(header.pages, 0);
    section.pages.reserve(std::max<size_t>(pages.size(), 1));
    for (const size_t offset : pages) {
        if (!in.Ok()) break;
        // Made in place: a page holds a deque, and neither a copy nor a move of one is free.
        PageRecord& page = section.pages.emplace_back();
        DecodePageHead(in.At<StoredPage>(offset), page);
        page.number = static_cast<uint16_t>(section.pages.size() - 1);
    }
    if (section.pages.empty()) section.pages.emplace_back();
    section.pages.front().parent = kRootPage;

    const bool sound = in.Ok() && section.pages.size() < kNoPage &&
                       std::ranges::all_of(section.pages, [&](const auto& page) { return PageHolds(section, page); });
    if (!sound) return Error(EFI_VOLUME_CORRUPTED);
    return section;
}

Result<SectionForms> ParseSectionForms(Bytes bytes, const SetupSection& section) {
    SectionReader in(bytes);
    const auto header = in.At<SetupDataHeader>(0);
    SectionForms forms;
    for (const size_t offset : in.OffsetList(header.specialControls, header.specialControls)) {
        forms.specialControls.push_back(DecodeSpecialControl(in.At<StoredSpecialControl>(offset)));
    }
    constexpr size_t kStep = sizeof(StoredFormSetLength);
    for (size_t offset = header.formSetLengths; offset + kStep <= header.specialControls && in.Ok(); offset += kStep) {
        forms.packageLengths.push_back(uint32_t{in.At<StoredFormSetLength>(offset).packageLength});
    }
    const std::vector<size_t> pages = in.OffsetList(header.pages, 0);
    forms.pages.reserve(section.pages.size());
    for (size_t number = 0; number < pages.size() && number < section.pages.size() && in.Ok(); ++number) {
        SectionPage& page = forms.pages.emplace_back();
        page.record = section.pages[number];
        const auto stored = in.At<StoredPage>(pages[number]);
        for (const size_t control : in.Offsets(stored.controlCount, header.controls)) {
            if (in.Ok()) page.controls.push_back(ReadControl(in, control));
        }
    }
    // A section without pages has the root page alone, without controls.
    if (pages.empty() && !section.pages.empty()) forms.pages.emplace_back().record = section.pages.front();

    const bool sound = in.Ok() && header.formSetLengths <= header.specialControls &&
                       forms.pages.size() == section.pages.size() &&
                       std::ranges::all_of(forms.pages, [&](const auto& page) { return ControlsHold(section, page); });
    if (!sound) return Error(EFI_VOLUME_CORRUPTED);
    return forms;
}

}  // namespace foyer
