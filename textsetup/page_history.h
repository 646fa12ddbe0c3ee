// The way by which the shown page was reached, so that Esc can go back along it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace foyer {

class PageHistory {
public:
    // Coming back to a page forgets those that were entered from it.
    void RecordPageHistory(uint16_t from, uint16_t to) {
        if (pages_.empty()) pages_.push_back(from);
        pages_.erase(std::ranges::find(pages_, to), pages_.end());
        pages_.push_back(to);
    }

    // The page from which this one was entered.
    std::optional<uint16_t> FindHistoryEntry(uint16_t page) const {
        const auto entry = std::ranges::find(pages_, page);
        if (entry == pages_.begin() || entry == pages_.end()) return std::nullopt;
        return entry[-1];
    }

    void Clear() { pages_.clear(); }

private:
    std::vector<uint16_t> pages_;
};

}  // namespace foyer
