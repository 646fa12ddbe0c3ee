// The boot options as a menu lists them: one entry an option, and one for each device of a legacy option.
#pragma once

#include "engine/options/records.h"

namespace foyer {

// How entries are counted. An index means the same entry only under the same order.
enum class EntryOrder {
    Records,
    BootOrder,  // the cached one, with the disabled options at its end
};

struct BootEntry {
    BootOptionRecord* option;
    size_t device;  // into the option's bbsDevices
};

std::optional<BootEntry> FindBootEntry(size_t index, EntryOrder order);

std::optional<std::u16string> BootEntryName(size_t index, EntryOrder order);

enum class DisabledBy {
    Attributes,  // the option is inactive
    Order,       // the cached boot order leaves it out
};

bool IsBootEntryDisabled(size_t index, EntryOrder order, DisabledBy rule = DisabledBy::Attributes);

// What a legacy option shows: the name of its group's first device, "Disabled in BBS Order", or its description.
// Nothing when its group in the cached legacy device order is damaged.
std::optional<std::u16string> BbsGroupDisplayName(const BootOptionRecord& option);

// The description; for a legacy option, its group's display name.
std::u16string BootOptionDisplayName(const BootOptionRecord& option);

}  // namespace foyer
