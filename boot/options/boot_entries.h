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

// The description; for a legacy option, the name of its first device.
std::u16string BootOptionDisplayName(const BootOptionRecord& option);

}  // namespace foyer
