// The setup-data section, checked and decoded. Every build starts from it, and none changes it.
//
// It is read in two parts. What the driver needs from its start on, before any build (the variables for the cache, the
// pages for the tables as they stand until then), is read when the section is mapped. The pages' controls and what
// only the forms that hold them use are read when something first asks for them, which is the first build of the
// tables: a boot that never opens setup never reads them.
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
    std::vector<PageRecord> pages;  // never empty: the first is the root page. Without their controls
    std::vector<VariableRecord> variables;
    std::vector<PageIdRecord> pageIds;
};

// The part of the section that only the forms need.
struct SectionForms {
    std::vector<SectionPage> pages;        // as many as the section has, in the same order
    std::vector<uint32_t> packageLengths;  // for the page ids from the second on
    std::vector<SpecialControlRecord> specialControls;
};

// EFI_VOLUME_CORRUPTED if an offset, a count or an index leads nowhere. The controls are not looked at.
Result<SetupSection> ParseSetupSection(Bytes bytes);

// The rest of a section that ParseSetupSection() has taken, with the same checks.
Result<SectionForms> ParseSectionForms(Bytes bytes, const SetupSection& section);

// The section that MapFormTables() was given.
const SetupSection& Section();

// Its forms, read on the first call. Empty when they lead nowhere: ReadSectionForms() says so.
const SectionForms& StoredForms();
EFI_STATUS ReadSectionForms();

// How often the forms have been read since the section was mapped: once at most.
size_t SectionFormsReads();

// Whether the section has pages of this form set.
bool IsSectionFormSet(const EFI_GUID& guid);

}  // namespace foyer
