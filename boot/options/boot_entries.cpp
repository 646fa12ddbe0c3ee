#include "boot/options/boot_entries.h"

#include <algorithm>

#include "engine/options/legacy_order.h"
#include "engine/variables/cache.h"

namespace foyer {
namespace {

std::vector<uint16_t> CachedBootOrder() {
    std::vector<uint16_t> order = OrderEntries(GetVariableCachedOrNvram(var::kBootOrder));
    order.resize(std::min(order.size(), BootOptions().records.size()));
    return order;
}

std::vector<BootOptionRecord*> OptionsIn(EntryOrder order) {
    std::vector<BootOptionRecord*> options;
    const auto add = [&options](BootOptionRecord* option) {
        if (option && std::ranges::count(options, option) == 0) options.push_back(option);
    };
    // An order entry without its option is passed over, and the options that the order leaves out follow it, so that
    // one stale entry does not hide every option after it.
    if (order == EntryOrder::BootOrder) {
        for (const uint16_t number : CachedBootOrder()) add(FindBootOptionRecord(number));
    }
    for (BootOptionRecord& option : BootOptions().records) add(&option);
    return options;
}

}  // namespace

std::optional<BootEntry> FindBootEntry(size_t index, EntryOrder order) {
    for (BootOptionRecord* option : OptionsIn(order)) {
        if (index < option->EntryCount()) return BootEntry{option, index};
        index -= option->EntryCount();
    }
    return std::nullopt;
}

std::optional<std::u16string> BootEntryName(size_t index, EntryOrder order) {
    const std::optional<BootEntry> entry = FindBootEntry(index, order);
    if (!entry || (kHideHiddenOptions && entry->option->IsHidden())) return std::nullopt;
    return entry->option->IsBbs() ? entry->option->bbsDevices[entry->device].name : entry->option->description;
}

bool IsBootEntryDisabled(size_t index, EntryOrder order, DisabledBy rule) {
    const std::optional<BootEntry> entry = FindBootEntry(index, order);
    if (!entry) return false;
    const BootOptionRecord& option = *entry->option;
    const bool enabled =
        rule == DisabledBy::Attributes ? option.IsActive() : std::ranges::count(CachedBootOrder(), option.number) != 0;
    if (!enabled || !option.IsBbs()) return !enabled;

    // Asked by index and not by position, because setup moves the entries but not the record's devices.
    const std::optional<LegacyGroup> group = CachedLegacyGroup(option);
    return !group || !group->Holds(option.bbsDevices[entry->device].index);
}

std::optional<std::u16string> BbsGroupDisplayName(const BootOptionRecord& option) {
    const std::optional<LegacyGroup> group = CachedLegacyGroup(option);
    if (!group) return std::nullopt;
    if (group->entries.empty() || option.bbsDevices.empty()) return option.description;
    if (LegacyGroup::IsDisabled(group->entries.front())) return u"Disabled in BBS Order";
    const auto first = std::ranges::find(option.bbsDevices, group->entries.front(), &BbsDeviceEntry::index);
    return first != option.bbsDevices.end() ? first->name : option.description;
}

std::u16string BootOptionDisplayName(const BootOptionRecord& option) {
    return option.IsBbs() ? BbsGroupDisplayName(option).value_or(option.description) : option.description;
}

}  // namespace foyer
