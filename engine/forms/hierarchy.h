// Which form of a form set hangs under which, as its go-to controls tell.
#pragma once

#include <map>
#include <span>

#include "engine/forms/records.h"

namespace foyer {

// Forms are named by their position in the form set.
class FormHierarchy {
public:
    static constexpr size_t kFirstForm = 0;

    FormHierarchy(std::span<const PageRecord> forms, const EFI_GUID& formSet);

    std::optional<size_t> FindForm(uint16_t formId) const;

    // The form whose go-to control names this one last; the first form if none does, or if that would close a circle.
    size_t ParentOf(size_t form) const { return parents_[form]; }

private:
    void BreakCycles();

    std::map<uint16_t, size_t> positions_;
    std::vector<size_t> parents_;
};

}  // namespace foyer
