// The setup-data section, checked and decoded. Every build starts from it, and none changes it.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// A control whose ops are still offsets, since its forms package is not known before a build.
struct SectionControl {
    ControlRecord record;
    size_t opOffset = 0;  // 0 for none
    size_t conditionOffset = 0;
};

struct SectionPage {
    PageRecord record;  // without controls
    std::vector<SectionControl> controls;
};

struct SetupSection {
    StoredLayout layout{};
    std::deque<SectionPage> pages;  // never empty: the first is the root page
    std::vector<VariableRecord> variables;
    std::vector<PageIdRecord> pageIds;
    std::vector<uint32_t> packageLengths;  // for the page ids from the second on
    std::vector<SpecialControlRecord> specialControls;
};

// EFI_VOLUME_CORRUPTED if an offset, a count or an index leads nowhere.
Result<SetupSection> ParseSetupSection(Bytes bytes);

// The section that MapFormTables() was given.
const SetupSection& Section();

// Whether the section has pages of this form set.
bool IsSectionFormSet(const EFI_GUID& guid);

}  // namespace foyer
