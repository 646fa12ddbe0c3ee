// The way by which the user came to the shown page, so that Esc can go back along it.
//
// A page is known by its package list and form, which outlast a change of page numbers.
#pragma once

#include <optional>
#include <vector>

#include "uefi/hii_types.h"

namespace foyer {

class PageHistory {
public:
    // Coming to a page that is already on the way forgets everything after it.
    void RecordPageHistory(uint16_t from, uint16_t to);

    // The page from which this one was entered, if that is known and still there.
    std::optional<uint16_t> FindHistoryEntry(uint16_t page) const;

    void Clear() { way_.clear(); }

private:
    struct Form {
        EFI_HII_HANDLE handle;
        EFI_FORM_ID id;

        bool operator==(const Form&) const = default;
    };

    static std::optional<Form> FormOf(uint16_t page);

    std::vector<Form> way_;
};

bool IsModalPage(uint16_t page);

}  // namespace foyer
