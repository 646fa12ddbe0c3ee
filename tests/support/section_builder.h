// A setup-data section for tests that want less, or other things, than the board's.
#pragma once

#include <string_view>
#include <vector>

#include "foyer/setup_data.h"

namespace foyer::test {

StoredVariable SectionVariable(const EFI_GUID& guid, std::u16string_view name, uint16_t size, uint32_t flags = 0);

struct SectionBuilder {
    struct Page {
        StoredPage head{};
        std::vector<StoredControl> controls{};  // without defaults
    };

    // Starts with the root page, its page id, and a nameless record for each of the engine's own variables.
    SectionBuilder();

    std::vector<uint8_t> Build() const;  // without the GUID

    std::vector<Page> pages;
    std::vector<StoredVariable> variables;
    std::vector<PageIdRecord> pageIds;
    std::vector<StoredFormSetLength> lengths;
    std::vector<StoredSpecialControl> specialControls;
};

}  // namespace foyer::test
