#include "engine/forms/hierarchy.h"

namespace foyer {

FormHierarchy::FormHierarchy(std::span<const PageRecord> forms, const EFI_GUID& formSet)
    : parents_(forms.size(), kFirstForm) {
    for (size_t form = 0; form < forms.size(); ++form) positions_[forms[form].formId] = form;
    for (size_t form = 0; form < forms.size(); ++form) {
        for (const ControlRecord& control : forms[form].controls) {
            if (control.type != ControlType::Submenu) continue;
            const auto ref = control.op.As<EFI_IFR_REF3>();
            if (ref.FormSetId != EFI_GUID{} && ref.FormSetId != formSet) continue;
            const auto target = FindForm(ref.FormId);
            if (target && *target != kFirstForm && *target != form) parents_[*target] = form;
        }
    }
    BreakCycles();
}

std::optional<size_t> FormHierarchy::FindForm(uint16_t formId) const {
    const auto position = positions_.find(formId);
    if (position == positions_.end()) return std::nullopt;
    return position->second;
}

// Climbs from each form in turn, marking the way. To meet an earlier climb's mark is to be on a way known to be sound;
// to meet one's own is to have gone round.
void FormHierarchy::BreakCycles() {
    constexpr size_t kUnmarked = kFirstForm;
    std::vector<size_t> markedBy(parents_.size(), kUnmarked);
    for (size_t start = kFirstForm + 1; start < parents_.size(); ++start) {
        size_t form = start;
        for (; form != kFirstForm && markedBy[form] == kUnmarked; form = parents_[form]) markedBy[form] = start;
        if (markedBy[form] == start) parents_[form] = kFirstForm;
    }
}

}  // namespace foyer
