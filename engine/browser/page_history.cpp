#include "engine/browser/page_history.h"

#include <algorithm>

#include "engine/forms/tables.h"

namespace foyer {

std::optional<PageHistory::Form> PageHistory::FormOf(uint16_t page) {
    const PageRecord* record = GetPageRecord(page);
    if (!record) return std::nullopt;
    return Form{record->handle, record->formId};
}

void PageHistory::RecordPageHistory(uint16_t from, uint16_t to) {
    const auto form = FormOf(to);
    if (from == to || !form) return;
    way_.erase(std::ranges::find(way_, *form), way_.end());
    way_.push_back(*form);
}

std::optional<uint16_t> PageHistory::FindHistoryEntry(uint16_t page) const {
    const auto entry = std::find(way_.begin(), way_.end(), FormOf(page));
    if (entry == way_.end() || entry == way_.begin()) return std::nullopt;
    // Every page is searched: a form is one page, and the way back may lead to one numbered below the first recorded.
    for (const PageRecord& candidate : Tables().pages) {
        if (FormOf(candidate.number) == entry[-1]) return candidate.number;
    }
    return std::nullopt;
}

bool IsModalPage(uint16_t page) {
    const PageRecord* record = GetPageRecord(page);
    return record && record->modal;
}

}  // namespace foyer
